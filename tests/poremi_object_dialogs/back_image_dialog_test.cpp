// The background dialog: pictures cut to the face's shape, the blank background, the tab it
// reopens on, and the editor's one undoable step.

#include "document/model/editor_context.h"
#include "document/model/document_model_classes.h"
#include "document/model/object_site.h"
#include "objects/dialogs/back_image_editor.h"
#include "imagelib/browser/image_browser.h"
#include "imagelib/choosers/gallery_browsers.h"
#include "objects/dialogs/back_image_dialog.h"
#include "objects/dialogs/fill_color_panel.h"
#include "objects/dialogs/fill_panel_parts.h"
#include <QtWidgets/QRadioButton>
#include "objects/dialogs/shape_length_box.h"
#include "objects/object_classes.h"
#include "objects/picture_alpha_mask.h"
#include "objects/picture_back_image.h"
#include "tests/poremi_object_dialogs/dialog_test_support.h"
#include "widgets/color_grid.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::kRed;
// The value that frame grid cell 5 writes, which is checked after OK.
constexpr TColor kBlue = 0xFF0000;  // palette cell 5

using test::chooseCell;

// Each test starts with a 1200 × 600 background whose face matches it, so the face is 2:1 unless a
// test changes it.
class BackImageDialog : public test::PictureDialogTest {
protected:
    void SetUp() override {
        PictureDialogTest::SetUp();
        background = place<TLOBackImage>({0, 0, 1200, 600});
        setFace({0, 0, 1200, 600});
    }

    // Only the face rectangle is set; the dialog cuts pictures to its aspect ratio.
    void setFace(const TRect& rect) {
        TFaceInfo face;
        face.faceRect = rect;
        background->setFaceInfo(face);
    }

    // Uniform green, so any sampled pixel of the picture reads 0,255,0. The size is part of the
    // name, so files of different sizes do not overwrite each other.
    QString pictureFile(QSize size) {
        QImage pixels(size, QImage::Format_RGB32);
        pixels.fill(Qt::green);
        const QString path = root + QStringLiteral("/picture_%1x%2.png").arg(size.width()).arg(size.height());
        EXPECT_TRUE(pixels.save(path));
        return path;
    }

    TLOBackImage* background = nullptr;
};

TEST_F(BackImageDialog, aChosenPictureIsCutToTheFacesAspectRatioAndCentred) {
    struct Case {
        TRect face;
        QSize picture;
        TRect clip;
    };
    // Square face with a 360 × 180 picture: the width kept is 180, centred at (360 − 180) / 2 =
    // 90. 2:1 face with 180 × 180: the height kept is 90, offset by 45. A 600 × 1200 face (1:2)
    // with 200 × 200: the width kept is 100, offset by 50.
    const Case cases[] = {
        {{0, 0, 1200, 1200}, {360, 180}, {90, 0, 270, 180}},   // square face, wide picture
        {{0, 0, 1200, 600}, {180, 180}, {0, 45, 180, 135}},    // wide face, square picture
        {{100, 50, 700, 1250}, {200, 200}, {50, 0, 150, 200}}, // tall face away from the origin
    };
    for (const Case& c : cases) {
        setFace(c.face);
        TfrmBackGround dialog(*background, *choice);
        choice->answerFile(pictureFile(c.picture));
        // Takes the file queued in choice and switches the fill panel to bitmap mode.
        ASSERT_TRUE(dialog.fillPanel()->choosePicture());
        EXPECT_EQ(choice->asked.last(), QStringLiteral("background"));
        EXPECT_TRUE(dialog.fillPanel()->modeButton(TColorSpecKind::cskBitmap)->isChecked());
        EXPECT_EQ(dialog.fillPanel()->pictureSample()->sampleImage().pixel(5, 5), qRgb(0, 255, 0)) << "the picture shows";
        dialog.writeTo(*background);
        const TColorSpec& fill = background->fillColor();
        EXPECT_EQ(fill.kind(), TColorSpecKind::cskBitmap);
        // A background picture is cut to fit, never tiled.
        EXPECT_FALSE(fill.tile());
        EXPECT_EQ(fill.imageData().picture().width(), c.picture.width());
        EXPECT_EQ(fill.imageData().clipFilter().clipRect(), c.clip) << c.face;
    }
}

TEST_F(BackImageDialog, aPaletteColourAfterAPictureStoresASolidFillWithoutThePicture) {
    TfrmBackGround dialog(*background, *choice);
    choice->answerFile(pictureFile({40, 40}));
    ASSERT_TRUE(dialog.fillPanel()->choosePicture());
    // A palette cell chosen after a picture switches the panel back to solid, and writeTo then
    // drops the picture.
    chooseCell(dialog.fillPanel()->grid(), 1);
    EXPECT_TRUE(dialog.fillPanel()->modeButton(TColorSpecKind::cskSolid)->isChecked());
    dialog.writeTo(*background);
    EXPECT_EQ(background->fillColor().kind(), TColorSpecKind::cskSolid);
    EXPECT_EQ(background->fillColor().color(), kRed);
    EXPECT_FALSE(background->fillColor().imageData().picture().hasGraphic());
}

TEST_F(BackImageDialog, aPictureShownWholeIsCutToTheFaceOnOpening) {
    // The picture is loaded with no clip. Opening the dialog cuts 300 × 300 on the 2:1 face to a
    // height of 150, at (300 − 150) / 2 = 75.
    background->fillColor().setKind(TColorSpecKind::cskBitmap);
    background->fillColor().imageData().picture().loadFromFile(pictureFile({300, 300}));
    TfrmBackGround dialog(*background, *choice);
    dialog.writeTo(*background);
    EXPECT_EQ(background->fillColor().imageData().clipFilter().clipRect(), (TRect{0, 75, 300, 225}));
}

TEST_F(BackImageDialog, noBackgroundEndsWithOkAndLeavesABlankBackground) {
    // A frame width, a frame picture and a red fill make the background differ from the default.
    background->setFrameWidth(40);
    background->frameColor().setKind(TColorSpecKind::cskBitmap);
    background->frameColor().imageData().picture().loadFromFile(pictureFile({20, 20}));
    background->fillColor().setColor(kRed);
    ASSERT_FALSE(background->isDefaultBackground());
    BackImageEditor editor(choice, [](TfrmBackGround& dialog) {
        dialog.show();
        // The clear button closes the dialog itself; its result counts as OK for the editor.
        QTest::mouseClick(dialog.clearButton(), Qt::LeftButton);
        return dialog.result();
    });
    bool cancelled = true;
    ASSERT_TRUE(editor.edit(*background, context.history(), cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(background->isDefaultBackground());
    EXPECT_FALSE(background->frameColor().imageData().picture().hasGraphic());
    // Clearing is recorded as one undoable entry, like any other OK.
    EXPECT_EQ(context.history().count(), 1);
}

TEST_F(BackImageDialog, okWritesFillFrameAndWidthAsOneUndoableStep) {
    // Read before the edit so that undo can be checked against it, and asserted to differ from
    // kRed so the change is visible.
    const TColor fillBefore = background->fillColor().color();
    ASSERT_NE(fillBefore, kRed);
    BackImageEditor editor(choice, [](TfrmBackGround& dialog) {
        chooseCell(dialog.fillPanel()->grid(), 1);
        chooseCell(dialog.framePanel()->grid(), 5);
        dialog.frameWidthBox()->setValue(35);
        return int(QDialog::Accepted);
    });
    bool cancelled = true;
    ASSERT_TRUE(editor.edit(*background, context.history(), cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(background->fillColor().color(), kRed);
    EXPECT_EQ(background->frameColor().color(), kBlue);
    EXPECT_EQ(background->frameWidth(), 35);

    TActionList& history = context.history();
    ASSERT_EQ(history.count(), 1);
    EXPECT_EQ(history.undoCaption(), QStringLiteral("設定変更"));
    history.undo();
    EXPECT_EQ(background->fillColor().color(), fillBefore);
    // The placed background starts with no frame, so undo brings the width back to 0.
    EXPECT_EQ(background->frameWidth(), 0);
}

TEST_F(BackImageDialog, cancelChangesNothingAndRecordsNothing) {
    const TColor fillBefore = background->fillColor().color();
    ASSERT_NE(fillBefore, kRed);
    BackImageEditor editor(choice, [](TfrmBackGround& dialog) {
        chooseCell(dialog.fillPanel()->grid(), 1);
        // The grid change made before Rejected must not reach the object.
        return int(QDialog::Rejected);
    });
    bool cancelled = false;
    ASSERT_TRUE(editor.edit(*background, context.history(), cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(background->fillColor().color(), fillBefore);
    EXPECT_EQ(context.history().count(), 0);
    TLOAlphaMask other;
    // A mask goes to its own editor; this editor declines it with false.
    EXPECT_FALSE(editor.edit(other, context.history(), cancelled)) << "other objects are left to other designers";
}

TEST_F(BackImageDialog, aNewBackgroundStartsOnTheGalleryWhosePictureBecomesTheFillCutToTheFace) {
    // A gallery of one genre with one 300 × 100 picture.
    const QString genre = test::makeBackgroundGallery(*choice, root + QStringLiteral("/gallery"), QStringLiteral("Wide"));
    QImage wide(300, 100, QImage::Format_RGB32);
    wide.fill(Qt::green);
    ASSERT_TRUE(wide.save(genre + QStringLiteral("/wide.png")));
    setFace({0, 0, 1200, 600});
    // A frame width of 30 on the target shows that writing a gallery picture resets it to 0.
    background->setFrameWidth(30);

    // A fresh object with the same face opens as new, so the dialog starts on the gallery.
    TLOBackImage fresh;
    fresh.setFaceInfo(background->faceInfo());
    TfrmBackGround dialog(fresh, *choice);
    EXPECT_TRUE(dialog.usesGallery());
    // OK stays off until a gallery picture is selected.
    EXPECT_FALSE(dialog.okButton()->isEnabled()) << "no gallery picture is selected";
    QListView* view = dialog.gallery()->browser()->iconView();
    view->setCurrentIndex(view->model()->index(0, 0));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    dialog.writeTo(*background);
    const TColorSpec& fill = background->fillColor();
    EXPECT_EQ(fill.kind(), TColorSpecKind::cskBitmap);
    EXPECT_FALSE(fill.tile());
    EXPECT_EQ(fill.imageData().picture().width(), 300);
    // The face is 2:1: the middle 200 × 100 of the picture.
    EXPECT_EQ(fill.imageData().clipFilter().clipRect(), (TRect{50, 0, 250, 100}));
    EXPECT_EQ(background->frameWidth(), 0);

    // The free method needs no gallery picture; it is remembered for backgrounds on a label.
    dialog.setUsesGallery(false);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    dialog.reject();
    // A dialog on the placed background now opens without the gallery, as remembered.
    EXPECT_FALSE(TfrmBackGround(*background, *choice).usesGallery());
}

TEST_F(BackImageDialog, reopensOnTheTabItWasClosedOnAndShowsEveryTab) {
    {
        TfrmBackGround dialog(*background, *choice);
        // The dialog has two tabs, fill and frame, under its own title.
        ASSERT_EQ(dialog.tabs()->count(), 2);
        EXPECT_EQ(dialog.tabs()->tabText(0), QStringLiteral("塗り色"));
        EXPECT_EQ(dialog.tabs()->tabText(1), QStringLiteral("枠線"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("背景柄の設定"));
        // Closing on tab 1 is what the next dialog must reopen on.
        dialog.tabs()->setCurrentIndex(1);
        dialog.reject();
    }
    TfrmBackGround dialog(*background, *choice);
    EXPECT_EQ(dialog.tabs()->currentIndex(), 1);
    dialog.show();
    QDir().mkpath(test::outputFolder());
    for (int page = 0; page < dialog.tabs()->count(); ++page) {
        dialog.tabs()->setCurrentIndex(page);
        EXPECT_TRUE(dialog.grab().save(test::outputFolder() + QStringLiteral("/back_image_dialog_%1_%2.png")
                                                               .arg(page)
                                                               .arg(QGuiApplication::platformName())));
    }
    // Set back to tab 0 before closing, so the remembered tab is the first one again.
    dialog.tabs()->setCurrentIndex(0);
    dialog.reject();
}

}  // namespace
}  // namespace poremi
