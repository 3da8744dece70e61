// The colour-mark dialog: the first mask picture, the preview that follows the fill, sizes
// of marks not yet on a label, and the editor's one undoable step.

#include "document/model/editor_context.h"
#include "document/model/document_model_classes.h"
#include "document/model/object_site.h"
#include "objects/dialogs/alpha_mask_editor.h"
#include "objects/dialogs/alpha_mask_dialog.h"
#include "objects/dialogs/position_panel.h"
#include "objects/dialogs/fill_color_panel.h"
#include "objects/dialogs/shape_length_box.h"
#include "objects/object_classes.h"
#include "objects/picture_back_image.h"
#include "tests/poremi_object_dialogs/dialog_test_support.h"
#include "widgets/color_grid.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::kRed;

using test::chooseCell;

// Each test starts with a fresh mask placed at {100, 100, 400, 300}. The undo checks compare
// against that rectangle.
class AlphaMaskDialog : public test::PictureDialogTest {
protected:
    void SetUp() override {
        PictureDialogTest::SetUp();
        mask = place<TLOAlphaMask>({100, 100, 400, 300});
    }

    // A 360 × 180 mask: white (opaque) with a black (clear) left quarter.
    QString maskFile() {
        // RGB32 has no alpha channel, so the mask is only black and white. The preview test
        // expects the black part to stay clear.
        QImage pixels(360, 180, QImage::Format_RGB32);
        pixels.fill(Qt::white);
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 90; ++x) pixels.setPixel(x, y, qRgb(0, 0, 0));
        // The path is fixed, so repeated calls return the same string. The gallery check below
        // relies on that.
        const QString path = root + QStringLiteral("/mask.png");
        EXPECT_TRUE(pixels.save(path));
        return path;
    }

    TLOAlphaMask* mask = nullptr;
};

TEST_F(AlphaMaskDialog, aMarkWithoutAPictureAsksForOneAndGivingUpCancelsTheEdit) {
    int shown = 0;
    // The dialog callback must not run. No file is queued in choice, so the gallery is cancelled
    // before the dialog opens.
    TDOAlphaMaskEditor editor(choice, [&](TfrmAlphaMaskProperty&) {
        ++shown;
        return int(QDialog::Accepted);
    });
    bool cancelled = false;
    // edit() returns true because it handles the mask even when the user gives up; it returns
    // false only for objects of other types.
    ASSERT_TRUE(editor.edit(*mask, context.history(), cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(shown, 0);
    // The gallery is asked once, with nothing after "mark " because the mask has no file yet.
    EXPECT_EQ(choice->asked, QStringList(QStringLiteral("mark ")));
    EXPECT_FALSE(mask->picture().hasGraphic());
    EXPECT_EQ(context.history().count(), 0);
    TLOBackImage other;
    EXPECT_FALSE(editor.edit(other, context.history(), cancelled)) << "other objects are left to other designers";
}

TEST_F(AlphaMaskDialog, okWritesPositionPictureAndFillAsOneUndoableStep) {
    choice->answerFile(maskFile());
    // Grid cell 1 writes kRed, which is checked after OK.
    TDOAlphaMaskEditor editor(choice, [](TfrmAlphaMaskProperty& dialog) {
        EXPECT_TRUE(dialog.position()->widthBox()->isEnabled()) << "the mark is on a label";
        chooseCell(dialog.fillPanel()->grid(), 1);
        dialog.position()->angleBox()->setValue(45);
        dialog.position()->leftBox()->setValue(150);
        dialog.position()->widthBox()->setValue(500);
        dialog.position()->dontPrintBox()->setChecked(true);
        return int(QDialog::Accepted);
    });
    bool cancelled = true;
    ASSERT_TRUE(editor.edit(*mask, context.history(), cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(mask->angle(), 45);
    // The left moves to 150 and the width of 500 makes the right 650. The top and bottom stay at
    // 100 and 300.
    EXPECT_EQ(mask->rect(), (TRect{150, 100, 650, 300})) << "a mark on a label keeps the size typed";
    EXPECT_TRUE(mask->dontPrint());
    EXPECT_EQ(mask->fillColor().color(), kRed);
    EXPECT_EQ(mask->picture().width(), 360);

    TActionList& history = context.history();
    // All the changes form one history entry, so a single undo restores the angle, the rectangle
    // and the picture together.
    ASSERT_EQ(history.count(), 1);
    EXPECT_EQ(history.undoCaption(), QStringLiteral("設定変更"));
    history.undo();
    EXPECT_EQ(mask->angle(), 0);
    EXPECT_EQ(mask->rect(), (TRect{100, 100, 400, 300}));
    EXPECT_FALSE(mask->picture().hasGraphic());
}

TEST_F(AlphaMaskDialog, aMarkNotYetOnALabelOpensOnTheFillAndTakesItsSizeFromThePicture) {
    TLOAlphaMask loose;
    loose.setRect({0, 0, 300, 200});
    {
        // Closing a dialog for the mask on a label while on tab 1 leaves that tab to be
        // remembered. The loose mark below must ignore it.
        TfrmAlphaMaskProperty onLabel(*mask, *choice);
        onLabel.tabs()->setCurrentIndex(1);
        onLabel.reject();
    }
    TfrmAlphaMaskProperty dialog(loose, *choice);
    EXPECT_EQ(dialog.tabs()->currentIndex(), 0) << "not the remembered tab";
    // A loose mark has no editable width or height; its size comes from the picture.
    EXPECT_FALSE(dialog.position()->widthBox()->isEnabled());
    EXPECT_FALSE(dialog.position()->heightBox()->isEnabled());
    choice->answerFile(maskFile());
    ASSERT_TRUE(dialog.chooseShape());
    dialog.writeTo(loose);
    // 360 × 180 pixels at 96 dpi in units of 0.1 mm.
    EXPECT_EQ(loose.rect(), (TRect{0, 0, 508, 254}));
    // Opened again for the mask on the label, the dialog returns to tab 1 from the scope above.
    EXPECT_EQ(TfrmAlphaMaskProperty(*mask, *choice).tabs()->currentIndex(), 1) << "a mark on a label reopens where it was left";
}

TEST_F(AlphaMaskDialog, thePreviewFollowsTheFillAndTheShapeAtOnce) {
    TfrmAlphaMaskProperty dialog(*mask, *choice);
    // Three quarters across lies in the white, opaque part of the mask. A tenth plus 2 pixels lies
    // in the black left quarter.
    const QPoint opaque(TfrmAlphaMaskProperty::kPreviewSize.width() * 3 / 4,
                        TfrmAlphaMaskProperty::kPreviewSize.height() / 2);
    const QPoint clear(TfrmAlphaMaskProperty::kPreviewSize.width() / 10 + 2, opaque.y());
    EXPECT_EQ(dialog.previewImage().pixel(opaque), qRgb(255, 255, 255)) << "no shape yet: nothing shows";
    choice->answerFile(maskFile());
    ASSERT_TRUE(dialog.chooseShape());
    // choice answers one queued file per question, so the second call finds none.
    EXPECT_FALSE(dialog.chooseShape()) << "nothing queued: the gallery was cancelled";
    EXPECT_EQ(choice->asked, (QStringList{QStringLiteral("mark "), QStringLiteral("mark ") + maskFile()}))
        << "the gallery opens again on the mark chosen";
    chooseCell(dialog.fillPanel()->grid(), 1);
    QImage preview = dialog.previewImage();
    EXPECT_EQ(preview.pixel(opaque), qRgb(255, 0, 0));
    EXPECT_EQ(preview.pixel(clear), qRgb(255, 255, 255)) << "the mask's black part stays clear";
    chooseCell(dialog.fillPanel()->grid(), 3);
    EXPECT_EQ(dialog.previewImage().pixel(opaque), qRgb(0, 255, 0));
    // Choosing cells changes only the dialog; the object keeps fill 0 until OK writes it.
    EXPECT_EQ(mask->fillColor().color(), TColor(0)) << "the object waits for OK";

    // Shown so that grab() renders each tab into a PNG named by tab index and platform.
    dialog.show();
    QDir().mkpath(test::outputFolder());
    for (int page = 0; page < dialog.tabs()->count(); ++page) {
        dialog.tabs()->setCurrentIndex(page);
        EXPECT_TRUE(dialog.grab().save(test::outputFolder() + QStringLiteral("/alpha_mask_dialog_%1_%2.png")
                                                               .arg(page)
                                                               .arg(QGuiApplication::platformName())));
    }
    // Set back to tab 0 before closing, because the dialog remembers the tab it was left on.
    dialog.tabs()->setCurrentIndex(0);
    dialog.reject();
}

}  // namespace
}  // namespace poremi
