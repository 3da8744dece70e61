// The picture dialog: filled from the image, a picture chosen by the image's source kind sizes
// the image from its pixels (an illustration keys out the window grey), OK is one undoable
// step, giving up changes nothing.

#include "document/model/editor_context.h"
#include "document/model/document_model_classes.h"
#include "document/model/object_site.h"
#include "objects/dialogs/image_editor.h"
#include "objects/dialogs/picture_image_dialog.h"
#include "objects/dialogs/position_panel.h"
#include "objects/dialogs/shape_length_box.h"
#include "objects/object_classes.h"
#include "tests/poremi_object_dialogs/dialog_test_support.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

namespace poremi {
namespace {

class PictureImageDialog : public test::PictureDialogTest {
protected:
    void SetUp() override {
        PictureDialogTest::SetUp();
        // The rectangle is 400 wide and 300 high, the sizes the position boxes are expected to
        // show.
        image = place<TLOImage>({100, 200, 500, 500});
    }

    // A 360 × 180 picture file (2:1), left half red.
    QString pictureFile(const QString& name = QStringLiteral("wide.png")) {
        // Blue everywhere, then the first 180 columns are painted red, so the halves meet at the
        // middle.
        QImage pixels(360, 180, QImage::Format_RGB32);
        pixels.fill(Qt::blue);
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 180; ++x) pixels.setPixel(x, y, qRgb(255, 0, 0));
        // Written under the fixture's root folder; a second call with the same name overwrites the
        // file.
        const QString path = root + QLatin1Char('/') + name;
        EXPECT_TRUE(pixels.save(path));
        return path;
    }

    TLOImage* image = nullptr;
};

TEST_F(PictureImageDialog, isFilledFromTheImageWithTheCaptionOfItsSource) {
    image->setAngle(30);
    image->setDontPrint(true);
    // A fixed image shows up as a ticked lock box, the inverse of movable.
    image->setMovable(false);
    TfrmIllustProperty dialog(*image, *choice);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("イメージファイルの設定"));
    EXPECT_EQ(dialog.position()->angleBox()->value(), 30);
    EXPECT_EQ(dialog.position()->leftBox()->value(), 100);
    EXPECT_EQ(dialog.position()->topBox()->value(), 200);
    EXPECT_EQ(dialog.position()->widthBox()->value(), 400);
    EXPECT_EQ(dialog.position()->heightBox()->value(), 300);
    EXPECT_TRUE(dialog.position()->dontPrintBox()->isChecked());
    EXPECT_TRUE(dialog.position()->lockBox()->isChecked());
    const QStringList captions = {QStringLiteral("イラスト"), QStringLiteral("切り抜き"), QStringLiteral("画質調整"),
                                  QStringLiteral("位置")};
    ASSERT_EQ(dialog.tabs()->count(), captions.size());
    for (int k = 0; k < captions.size(); ++k) EXPECT_EQ(dialog.tabs()->tabText(k), captions[k]);
    // The crop page is enabled only once the dialog has a picture.
    EXPECT_FALSE(dialog.tabs()->isTabEnabled(1)) << "no picture to cut";

    image->setImageSource(TImageSource::isOnePoint);
    // Only the source kind changed, yet the caption follows it.
    EXPECT_EQ(TfrmIllustProperty(*image, *choice).windowTitle(), QStringLiteral("イラストの設定"));
}

TEST_F(PictureImageDialog, aChosenFileIsShownAndSizesTheBoxesFromItsPixels) {
    TfrmIllustProperty dialog(*image, *choice);
    choice->answerFile(pictureFile());
    dialog.reselectButton()->click();
    // The chooser is asked with the kind of the image's file source.
    EXPECT_EQ(choice->asked, QStringList(QStringLiteral("kind 0")));
    ASSERT_TRUE(dialog.hasPicture());
    // 400 × 300 on a site: the 2:1 picture fits the 400 square as 400 × 200.
    EXPECT_EQ(dialog.position()->widthBox()->value(), 400);
    EXPECT_EQ(dialog.position()->heightBox()->value(), 200);
    // The chosen picture lives in the dialog alone until OK writes it.
    EXPECT_FALSE(image->imageData().picture().hasGraphic()) << "the object waits for OK";

    dialog.show();
    QDir().mkpath(test::outputFolder());
    for (int page = 0; page < dialog.tabs()->count(); ++page) {
        dialog.tabs()->setCurrentIndex(page);
        // Each page is saved under the platform's name, so grabs from different platforms do not
        // overwrite each other.
        EXPECT_TRUE(dialog.grab().save(test::outputFolder() + QStringLiteral("/picture_image_dialog_%1_%2.png")
                                                               .arg(page)
                                                               .arg(QGuiApplication::platformName())));
    }
}

TEST_F(PictureImageDialog, theChooserFollowsTheSourceKindAndAnIllustrationKeysOutTheWindowGrey) {
    const struct {
        TImageSource source;
        PictureSourceKind taken;
        QString asked;
        TImageSource written;
        TColor transparent;
    } cases[] = {
        {TImageSource::isFile, PictureSourceKind::File, QStringLiteral("kind 0"), TImageSource::isFile, TImageData::noTransparentColor},
        {TImageSource::isOnePoint, PictureSourceKind::Illustration, QStringLiteral("kind 1"), TImageSource::isOnePoint, 0xF0F0F0},
        // A scanned picture is chosen again from files.
        {TImageSource::isTwain, PictureSourceKind::File, QStringLiteral("kind 2"), TImageSource::isFile, TImageData::noTransparentColor},
    };
    for (const auto& c : cases) {
        image->setImageSource(c.source);
        TfrmIllustProperty dialog(*image, *choice);
        choice->answerFile(pictureFile(), c.taken);
        // choosePicture reports whether a picture was taken; the loop relies on every case
        // succeeding.
        ASSERT_TRUE(dialog.choosePicture());
        EXPECT_EQ(choice->asked.last(), c.asked);
        EXPECT_EQ(dialog.imageData().transparentColor(), c.transparent) << c.asked.toStdString();
        // writeTo writes the object directly, with no history entry.
        dialog.writeTo(*image);
        EXPECT_EQ(image->imageSource(), c.written) << c.asked.toStdString();
    }
}

TEST_F(PictureImageDialog, aFileThatDoesNotLoadIsReportedAndChangesNothing) {
    const QString broken = root + QStringLiteral("/broken.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    TfrmIllustProperty dialog(*image, *choice);
    choice->answerFile(broken);
    EXPECT_FALSE(dialog.choosePicture());
    EXPECT_FALSE(dialog.hasPicture());
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("イメージの読み込みに失敗しました")});
    // A failed load leaves the boxes sized from the object, not from any picture.
    EXPECT_EQ(dialog.position()->widthBox()->value(), 400);
}

TEST_F(PictureImageDialog, okWritesTheDialogAsOneUndoableStep) {
    choice->answerFile(pictureFile());
    // The function stands in for the modal run: it sets the position page and answers Accepted
    // without showing the dialog.
    TDOImageEditor editor(choice, [](TfrmIllustProperty& dialog) {
        dialog.position()->angleBox()->setValue(90);
        dialog.position()->leftBox()->setValue(55);
        dialog.position()->lockBox()->setChecked(true);
        return int(QDialog::Accepted);
    });
    // Starts true so the assertion below shows the editor set it false.
    bool cancelled = true;
    ASSERT_TRUE(editor.edit(*image, context.history(), cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(image->angle(), 90);
    // The left box moves the rectangle to 55 while the width stays 400; the 360 × 180 picture fits
    // it as 200 high, so the bottom is 200 + 200 = 400.
    EXPECT_EQ(image->rect(), (TRect{55, 200, 455, 400}));
    EXPECT_FALSE(image->movable());
    EXPECT_EQ(image->imageData().picture().width(), 360);

    TActionList& history = context.history();
    ASSERT_EQ(history.count(), 1);
    EXPECT_EQ(history.undoCaption(), QStringLiteral("設定変更"));
    // The single undo restores angle, rectangle and the empty picture together.
    history.undo();
    EXPECT_EQ(image->angle(), 0);
    EXPECT_EQ(image->rect(), (TRect{100, 200, 500, 500}));
    EXPECT_FALSE(image->imageData().picture().hasGraphic());
}

TEST_F(PictureImageDialog, givingUpTheFirstPictureOrTheDialogChangesNothing) {
    int shown = 0;
    TDOImageEditor editor(choice, [&](TfrmIllustProperty&) {
        ++shown;
        return int(QDialog::Rejected);
    });
    bool cancelled = false;
    // With no file answered, the chooser gives up before the dialog is ever run, and the edit
    // still counts as handled but cancelled.
    ASSERT_TRUE(editor.edit(*image, context.history(), cancelled));
    EXPECT_TRUE(cancelled) << "no file was chosen for an image without a picture";
    EXPECT_EQ(shown, 0);

    choice->answerFile(pictureFile());
    // Now a file is chosen, so the dialog runs once and its rejection cancels without writing the
    // picture or recording history.
    ASSERT_TRUE(editor.edit(*image, context.history(), cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(image->imageData().picture().hasGraphic());
    EXPECT_EQ(context.history().count(), 0);
}

TEST_F(PictureImageDialog, theEditorLeavesOtherObjectsToOtherDesigners) {
    TDOImageEditor editor(choice);
    bool cancelled = false;
    // A rectangle object that is no picture; the inherited constructors and empty overrides let it
    // stand as a plain instance.
    class NotAPicture : public TLORectBase {
    public:
        using TLORectBase::TLORectBase;
        void setExtent(int, int) override {}
        void strokeOutline(QPainter&) override {}
    } box;
    EXPECT_FALSE(editor.edit(box, context.history(), cancelled));
}

}  // namespace
}  // namespace poremi
