// The Photo CD dialog: its controls set the picture's resolution, format and transform, the
// file's own rotation shows in them, unchanged choices load nothing, OK remembers the colours
// and size, and a file that does not open is named in a message.

#include "imagelib/photocd/dialogs/photo_cd_dialog.h"
#include "imagelib/photocd/photo_cd_transform.h"
#include "tests/support/dialog_picture.h"
#include "tests/support/modal_answer.h"
#include "tests/support/photo_cd_fixture.h"
#include "tests/support/scripted_ui.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace poremi {
namespace {

constexpr int fullColourDisplay = 24;

// The dialog's controls by their names.
struct Controls {
    // Each pointer is null if the dialog has no child of that type and object name.
    explicit Controls(TfrmPhotoCD& dialog)
        : size(dialog.findChild<QComboBox*>(QStringLiteral("size"))),
          colours(dialog.findChild<QComboBox*>(QStringLiteral("colours"))),
          rotation(dialog.findChild<QComboBox*>(QStringLiteral("rotation"))),
          flipVertical(dialog.findChild<QCheckBox*>(QStringLiteral("flipVertical"))),
          flipHorizontal(dialog.findChild<QCheckBox*>(QStringLiteral("flipHorizontal"))) {}
    QComboBox* size;
    QComboBox* colours;
    QComboBox* rotation;
    QCheckBox* flipVertical;
    QCheckBox* flipHorizontal;
};

// remembered_ carries the size and colour choices from one dialog to the next, as the OK and
// Cancel test shows.
class PhotoCdDialog : public test::PhotoCdSuite {
protected:
    // A copy of the file with the rotation attribute given.
    static QString rotated(int quarterTurns) {
        // Each number of turns gets its own file name, so copies with different turns do not
        // overwrite each other.
        return variant(QStringLiteral("rotated%1.pcd").arg(quarterTurns), [quarterTurns](QByteArray file) {
            return test::withPhotoCdAttributes(std::move(file), std::uint8_t(quarterTurns));
        });
    }

    PhotoCdChoices remembered_;
};

TEST_F(PhotoCdDialog, TheFilesRotationPreselectsTheControls) {
    struct Case {
        int quarterTurns;
        int rotationEntry;
        bool flipVertical;
        bool flipHorizontal;
        QSize preview;
    };
    // A quarter turn shows as rotation entry 3 ("270"). A half turn shows as both flips with no
    // rotation, and three quarter turns as "270" with both flips. Odd turns give a 128 × 192
    // preview.
    const Case cases[] = {
        {0, 0, false, false, {192, 128}},
        {1, 3, false, false, {128, 192}},  // "270"
        {2, 0, true, true, {192, 128}},
        {3, 3, true, true, {128, 192}},  // "270" turned half round: "90"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quarterTurns);
        TfrmPhotoCD dialog(rotated(c.quarterTurns), fullColourDisplay, remembered_);
        ASSERT_TRUE(dialog.openImage());
        const Controls controls(dialog);
        EXPECT_EQ(controls.rotation->currentIndex(), c.rotationEntry);
        EXPECT_EQ(controls.flipVertical->isChecked(), c.flipVertical);
        EXPECT_EQ(controls.flipHorizontal->isChecked(), c.flipHorizontal);
        // Whatever the controls show, the access holds the transform made from the file's turns.
        EXPECT_EQ(dialog.access().transform(), pcdTransformForRotation(c.quarterTurns));
        EXPECT_EQ(dialog.preview().size(), c.preview);
    }
}

TEST_F(PhotoCdDialog, ControlsChooseResolutionFormatAndTransform) {
    struct Case {
        int size, colours, rotation;
        bool flipVertical, flipHorizontal;
        int resolution, format, transform;
        QSize preview;
    };
    // Size entries 0 to 2 choose resolutions 1 to 3. Colour entries 0, 1 and 2 choose grey,
    // palette and true colour. Rotation entries 0 to 3 choose transforms 0, 7, 3 and 4. "270" with
    // the vertical flip equals "90" with the horizontal flip, so both give 5. Both flips alone
    // give a half turn, 3.
    const Case cases[] = {
        {0, 2, 0, false, false, 1, pcdFormatTrueColor, 0, {192, 128}},
        {1, 0, 0, false, false, 2, pcdFormatGrey256, 0, {384, 256}},
        {2, 1, 0, false, false, 3, pcdFormatPalette256, 0, {768, 512}},
        {0, 2, 1, false, false, 1, pcdFormatTrueColor, 7, {128, 192}},
        {0, 2, 1, false, true, 1, pcdFormatTrueColor, 5, {128, 192}},  // "90" and the horizontal flip
        {0, 2, 2, false, false, 1, pcdFormatTrueColor, 3, {192, 128}},
        {1, 2, 3, true, false, 2, pcdFormatTrueColor, 5, {256, 384}},
        {0, 2, 0, true, true, 1, pcdFormatTrueColor, 3, {192, 128}},
    };
    for (const Case& c : cases) {
        // The five control values are written one after another, so a failing case shows as a
        // short string of digits.
        SCOPED_TRACE(testing::Message() << c.size << c.colours << c.rotation << c.flipVertical << c.flipHorizontal);
        TfrmPhotoCD dialog(path(), fullColourDisplay, remembered_);
        ASSERT_TRUE(dialog.openImage());
        const Controls controls(dialog);
        controls.size->setCurrentIndex(c.size);
        controls.colours->setCurrentIndex(c.colours);
        controls.rotation->setCurrentIndex(c.rotation);
        controls.flipVertical->setChecked(c.flipVertical);
        controls.flipHorizontal->setChecked(c.flipHorizontal);
        EXPECT_EQ(dialog.access().resolution(), c.resolution);
        EXPECT_EQ(dialog.access().format(), c.format);
        EXPECT_EQ(dialog.access().transform(), c.transform);
        EXPECT_EQ(dialog.preview().size(), c.preview);
        // A true-colour preview is 24-bit and the others are indexed.
        EXPECT_EQ(dialog.preview().format(), c.format == pcdFormatTrueColor ? QImage::Format_RGB888 : QImage::Format_Indexed8);
    }
}

TEST_F(PhotoCdDialog, UnchangedChoicesLoadNothing) {
    TfrmPhotoCD dialog(path(), fullColourDisplay, remembered_);
    ASSERT_TRUE(dialog.openImage());
    // cacheKey changes whenever the preview is replaced by a new image.
    const qint64 opened = dialog.preview().cacheKey();
    // Nothing differs from what is loaded, so applyChoices does nothing and reports false.
    EXPECT_FALSE(dialog.applyChoices());
    EXPECT_EQ(dialog.preview().cacheKey(), opened);
    const Controls controls(dialog);
    // Ticking a flip applies it at once, so the preview changes without applyChoices. A later
    // applyChoices then finds nothing new.
    controls.flipVertical->setChecked(true);
    const qint64 flipped = dialog.preview().cacheKey();
    EXPECT_NE(flipped, opened);
    EXPECT_FALSE(dialog.applyChoices());
    EXPECT_EQ(dialog.preview().cacheKey(), flipped);
}

TEST_F(PhotoCdDialog, OkRemembersColoursAndSizeAndCancelDoesNot) {
    {
        TfrmPhotoCD dialog(path(), fullColourDisplay, remembered_);
        ASSERT_TRUE(dialog.openImage());
        const Controls controls(dialog);
        controls.size->setCurrentIndex(1);
        controls.colours->setCurrentIndex(0);
        controls.rotation->setCurrentIndex(2);
        dialog.accept();
    }
    // Only the size and colour entries are kept; the rotation is not.
    EXPECT_EQ(remembered_.size, 1);
    EXPECT_EQ(remembered_.colours, 0);
    TfrmPhotoCD again(path(), fullColourDisplay, remembered_);
    ASSERT_TRUE(again.openImage());
    const Controls controls(again);
    EXPECT_EQ(controls.size->currentIndex(), 1);
    EXPECT_EQ(controls.colours->currentIndex(), 0);
    // The rotation is the file's again.
    EXPECT_EQ(controls.rotation->currentIndex(), 0);
    // The remembered size 1 and colours 0 reopen at 384 × 256 in grey.
    EXPECT_EQ(again.preview().size(), QSize(384, 256));
    EXPECT_EQ(again.access().format(), pcdFormatGrey256);
    controls.size->setCurrentIndex(2);
    again.reject();
    // Cancel keeps what OK stored earlier, even though the size was changed to 2.
    EXPECT_EQ(remembered_.size, 1);
}

TEST_F(PhotoCdDialog, SizesTheFileLacksCannotBeChosen) {
    const QString shortFile = variant(QStringLiteral("short.pcd"), [](QByteArray file) { return file.left(100 * 2048); });
    // Size 2 is remembered, but the short file has no resolution 3.
    remembered_.size = 2;
    TfrmPhotoCD dialog(shortFile, fullColourDisplay, remembered_);
    ASSERT_TRUE(dialog.openImage());
    const Controls controls(dialog);
    // The cast relies on QComboBox's default QStandardItemModel, whose items can be disabled one
    // by one.
    auto* sizes = static_cast<QStandardItemModel*>(controls.size->model());
    EXPECT_TRUE(sizes->item(0)->isEnabled());
    EXPECT_TRUE(sizes->item(1)->isEnabled());
    EXPECT_FALSE(sizes->item(2)->isEnabled());
    // The remembered size the file lacks falls back to entry 1, 384 × 256.
    EXPECT_EQ(controls.size->currentIndex(), 1);
    EXPECT_EQ(dialog.preview().size(), QSize(384, 256));
}

TEST_F(PhotoCdDialog, AFileThatDoesNotOpenIsNamed) {
    // Messages are collected as texts here instead of being shown.
    test::ScriptedUserInterface ui;
    const QString foreign = inFolder(QStringLiteral("photo.pcd.source.png"));
    TfrmPhotoCD dialog(foreign, fullColourDisplay, remembered_);
    EXPECT_FALSE(dialog.openImage());
    // The message is the file's path with a fixed suffix.
    EXPECT_EQ(ui.texts(), QStringList{foreign + QStringLiteral("をオープンできません")});
    EXPECT_TRUE(dialog.preview().isNull());
    // A missing file makes choosePhotoCdPicture give no picture and raise a second message.
    EXPECT_EQ(choosePhotoCdPicture(inFolder(QStringLiteral("missing.pcd")), remembered_, nullptr), std::nullopt);
    EXPECT_EQ(ui.texts().size(), 2);
}

TEST_F(PhotoCdDialog, ThePictureLoaderGetsThePreviewOnOkOnly) {
    // whenShown runs once the dialog appears: it picks size 1 and clicks the button whose text is
    // OK.
    test::whenShown<TfrmPhotoCD>([](TfrmPhotoCD& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("size"))->setCurrentIndex(1);
        for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
            if (button->text() == QStringLiteral("OK")) button->click();
    });
    const std::optional<QImage> chosen = choosePhotoCdPicture(path(), remembered_, nullptr);
    ASSERT_TRUE(chosen.has_value());
    // The chosen picture is the preview at the picked size, 384 × 256, and the size is remembered.
    EXPECT_EQ(chosen->size(), QSize(384, 256));
    EXPECT_EQ(remembered_.size, 1);

    test::whenShown<TfrmPhotoCD>([](TfrmPhotoCD& dialog) { dialog.reject(); });
    // A rejected dialog gives no picture.
    EXPECT_EQ(choosePhotoCdPicture(path(), remembered_, nullptr), std::nullopt);
}

TEST_F(PhotoCdDialog, DialogUnderXShowsTheTurnedPreview) {
    remembered_.size = 1;
    // Size 1 with a quarter-turned file gives a 256 × 384 preview for the picture kept below.
    TfrmPhotoCD dialog(rotated(1), fullColourDisplay, remembered_);
    ASSERT_TRUE(dialog.openImage());
    test::keepDialogPicture(dialog, QStringLiteral("photo_cd_dialog"));
}

}  // namespace
}  // namespace poremi
