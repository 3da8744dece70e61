// Retouching pictures: the effect page writes the holder's filters at once and the picture
// shows them; the picture dialog's crop, frame and transparent colour are stored and drawn;
// the fill panel's picture editor hands its copy back on OK only.

#include "objects/dialogs/clip_pane.h"
#include "objects/dialogs/fill_color_panel.h"
#include "objects/dialogs/effect_editor.h"
#include "objects/dialogs/image_data_editor.h"
#include "objects/dialogs/image_editor.h"
#include "objects/dialogs/picture_image_dialog.h"
#include "objects/dialogs/transparent_editor.h"
#include "edit/clip_editor.h"
#include "render/effects/filter_effects.h"
#include "render/raster/memory_canvas.h"
#include "tests/poremi_object_dialogs/dialog_test_support.h"
#include "tests/support/modal_answer.h"
#include "widgets/color_grid.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

namespace poremi {
namespace {

class PictureRetouch : public test::PictureDialogTest {
protected:
    void SetUp() override {
        PictureDialogTest::SetUp();
        // Installs the image effects, so the filters set on a picture change how it prints.
        installImageEffects();
    }

    // A 40 × 20 bitmap file, the left half left and the right half right.
    QString halvesFile(QRgb left, QRgb right) {
        QImage pixels(40, 20, QImage::Format_RGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) pixels.setPixel(x, y, x < 20 ? left : right);
        // The name carries both colours in hex, so each pair of colours gets its own file.
        const QString path = root + QStringLiteral("/halves_%1_%2.bmp").arg(left, 0, 16).arg(right, 0, 16);
        EXPECT_TRUE(pixels.save(path));
        return path;
    }

    TLOImage* pictureOf(const QString& file) {
        // The 40 × 20 rectangle matches the bitmap, so each printed pixel is one picture pixel.
        auto* image = place<TLOImage>({0, 0, 40, 20});
        image->imageData().picture().loadFromFile(file);
        return image;
    }

    // The object printed on a green sheet, one pixel per document unit.
    static QImage printed(TDrawObject& object) { return test::printed(object, {40, 20}, Qt::green); }

    // Edits image in its dialog, shown, with answer doing what the user does; OK.
    void editShown(TLOImage& image, std::function<void(TfrmIllustProperty&)> answer) {
        // The dialog is resized, shown and given one round of events before answer runs, so pages
        // and pickers have real geometry; the run then answers Accepted.
        TDOImageEditor editor(choice, [&](TfrmIllustProperty& dialog) {
            dialog.resize(620, 460);
            dialog.show();
            QApplication::processEvents();
            answer(dialog);
            return int(QDialog::Accepted);
        });
        // Starts true so the assertion proves the editor reported no cancel.
        bool cancelled = true;
        ASSERT_TRUE(editor.edit(image, context.history(), cancelled));
        ASSERT_FALSE(cancelled);
    }
};

TEST_F(PictureRetouch, storedFocusAndToneValuesShowAsTheirSteps) {
    // Each pair maps a stored blur count to the focus button shown: counts of −4 and below show
    // step 6, −3 and −2 step 5, −1 step 4, 0 step 3, 1 step 2, 2 to 5 step 1, and 6 and above step
    // 0.
    const std::pair<int, int> steps[] = {{-10, 6}, {-4, 6}, {-3, 5}, {-2, 5}, {-1, 4}, {0, 3},
                                         {1, 2},   {2, 1},  {5, 1},  {6, 0},  {10, 0}};
    for (const auto& [blurCount, step] : steps) EXPECT_EQ(TfrmEffectEditor::focusStepOf(blurCount), step) << blurCount;

    TImageData data;
    data.monotoneFilter().setRefColor(0x123456);
    TfrmEffectEditor page(data);
    // A reference colour that is none of the preset tones selects the custom-colour button, id 3,
    // and enables its colour button.
    EXPECT_EQ(page.tone()->checkedId(), 3);
    EXPECT_EQ(page.chosenColor(), 0x123456);
    EXPECT_TRUE(page.toneColorButton()->isEnabled());
    // With "指定色" chosen, white stays the chosen colour.
    EXPECT_EQ(page.toneOf(TfrmEffectEditor::kBlackAndWhite), 3);
    page.tone()->button(0)->click();
    // After choosing the first tone button, the preset tones map to their own ids and the colour
    // button is disabled.
    EXPECT_EQ(page.toneOf(TfrmEffectEditor::kBlackAndWhite), 1);
    EXPECT_EQ(page.toneOf(TfrmEffectEditor::kSepia), 2);
    EXPECT_FALSE(page.toneColorButton()->isEnabled());
}

TEST_F(PictureRetouch, theEffectPageReachesTheStoredFiltersAndThePicture) {
    TLOImage* image = pictureOf(halvesFile(qRgb(128, 128, 128), qRgb(128, 128, 128)));
    editShown(*image, [](TfrmIllustProperty& dialog) {
        ASSERT_TRUE(dialog.tabs()->isTabEnabled(2));
        dialog.tabs()->setCurrentIndex(2);
        TfrmEffectEditor& page = *dialog.effectPage();
        page.brightnessBox()->setValue(20);
        // The box and slider stay in step.
        EXPECT_EQ(page.brightnessSlider()->value(), 20);
        page.contrastSlider()->setValue(-10);
        // Button 5 stores a blur count of −3, the value whose step is 5 in the table above.
        page.focus()->button(5)->click();  // "シャープ中"
        page.tone()->button(2)->click();   // "セピア"
    });
    TImageData& data = image->imageData();
    EXPECT_EQ(data.lightFilter().brightness(), 20);
    EXPECT_EQ(data.lightFilter().contrast(), -10);
    EXPECT_EQ(data.blurFilter().blurCount(), -3);
    EXPECT_EQ(data.monotoneFilter().refColor(), TfrmEffectEditor::kSepia);
    // Every change on the effect page is recorded as one entry at OK.
    EXPECT_EQ(context.history().count(), 1);
    const QRgb toned = printed(*image).pixel(20, 10);
    // Sepia on the mid-grey halves prints with red above green above blue.
    EXPECT_GT(qRed(toned), qGreen(toned));
    EXPECT_GT(qGreen(toned), qBlue(toned));
}

TEST_F(PictureRetouch, aChosenToneColourIsStoredAsTheReferenceColour) {
    TImageData data;
    data.picture().loadFromFile(halvesFile(qRgb(200, 200, 200), qRgb(50, 50, 50)));
    TfrmEffectEditor page(data);
    page.brightnessBox()->setValue(-25);
    // The page writes into the data it was given as each control changes, with no OK needed.
    EXPECT_EQ(data.lightFilter().brightness(), -25) << "at once";
    page.tone()->button(3)->click();
    EXPECT_EQ(data.monotoneFilter().refColor(), TfrmEffectEditor::kStartColor);
    page.toneColorButton()->click();
    ASSERT_NE(page.toneColorButton()->palette(), nullptr);
    // Cell 1 of the tone colour's palette becomes the stored reference colour.
    test::chooseCell(page.toneColorButton()->palette(), 1);
    EXPECT_EQ(data.monotoneFilter().refColor(), test::kRed);
}

TEST_F(PictureRetouch, theCropAndTheTransparentColourAreStoredAndDrawn) {
    TLOImage* image = pictureOf(halvesFile(qRgb(255, 0, 0), qRgb(255, 255, 255)));
    editShown(*image, [](TfrmIllustProperty& dialog) {
        // The eyedropper on the white half.
        TfrmTransparentEditor& page = *dialog.transparentPage();
        dialog.tabs()->setCurrentIndex(0);
        QApplication::processEvents();
        page.transparentBox()->click();
        const QRect shown = page.picker()->pictureRect();
        ASSERT_FALSE(shown.isEmpty());
        // A quarter width right of the centre of the shown picture falls on the white half, which
        // becomes the transparent colour.
        QTest::mouseClick(page.picker(), Qt::LeftButton, {}, shown.center() + QPoint(shown.width() / 4, 0));
        EXPECT_EQ(dialog.imageData().transparentColor(), 0xFFFFFF);
        // The crop keeps the middle: ten columns of each half.
        dialog.tabs()->setCurrentIndex(1);
        // Keeps columns 10 to 29 of the 40: ten red and ten white.
        dialog.clipPage()->editor()->setClipRect({10, 0, 30, 20});
        // Leaves on the position page, so OK is pressed away from the pages that were edited.
        dialog.tabs()->setCurrentIndex(3);
    });
    EXPECT_EQ(image->imageData().transparentColor(), 0xFFFFFF);
    EXPECT_EQ(image->imageData().clipFilter().clipRect(), (TRect{10, 0, 30, 20}));
    EXPECT_EQ(context.history().count(), 1);
    // The middle stretched over the image: red on the left, the green sheet through the white.
    const QImage sheet = printed(*image);
    EXPECT_EQ(sheet.pixel(5, 10), qRgb(255, 0, 0));
    // The 20 kept columns are stretched over 40: x 5 lies in the red part, and x 35 in the
    // transparent white part, where the green sheet shows.
    EXPECT_EQ(sheet.pixel(35, 10), qRgb(0, 255, 0));
}

TEST_F(PictureRetouch, aFrameChosenIsStoredAsTheFramePicture) {
    TLOImage* image = pictureOf(halvesFile(qRgb(255, 0, 0), qRgb(0, 0, 255)));
    const QString frame = halvesFile(qRgb(240, 240, 240), qRgb(0x90, 0x70, 0x60));
    choice->answerFile(frame);
    editShown(*image, [](TfrmIllustProperty& dialog) {
        dialog.tabs()->setCurrentIndex(1);
        dialog.frameButton()->click();
        EXPECT_TRUE(dialog.framePicture().hasGraphic());
    });
    // Choosing the frame asks the chooser with the frame kind and no other kind.
    EXPECT_EQ(choice->asked, QStringList{QStringLiteral("frame")});
    EXPECT_EQ(image->framePicture().width(), 40);
    // The frame's window shows the picture, its cut colour cuts it away.
    const QImage sheet = printed(*image);
    EXPECT_EQ(sheet.pixel(5, 10), qRgb(255, 0, 0));
    // Under the frame's light-grey left half the picture's red shows; under its darker right half
    // the picture is cut away and the green sheet shows.
    EXPECT_EQ(sheet.pixel(35, 10), qRgb(0, 255, 0));
}

TEST_F(PictureRetouch, anotherPictureInTheEditorBringsItsOwnFilters) {
    TImageData data;
    data.picture().loadFromFile(halvesFile(qRgb(255, 0, 0), qRgb(0, 0, 255)));
    data.lightFilter().setBrightness(40);
    // The callback loads the user's choice into the fresh data the editor passes; false from the
    // chooser leaves the editor's picture as it was.
    TfrmImageDataEditor editor(data, [this](TImageData& fresh, QWidget* parent) {
        TPictureEx picture;
        if (!choice->chooseUserImage(picture, parent)) return false;
        fresh.picture().assign(picture);
        return true;
    });
    editor.show();
    editor.tabs()->setCurrentIndex(2);
    EXPECT_EQ(editor.effectPage()->brightnessBox()->value(), 40);
    choice->answerFile(halvesFile(qRgb(0, 255, 0), qRgb(255, 255, 255)));
    editor.tabs()->setCurrentIndex(0);
    ASSERT_FALSE(editor.transparentPage()->reselectButton()->isHidden());
    editor.transparentPage()->reselectButton()->click();
    EXPECT_EQ(choice->asked, QStringList{QStringLiteral("user")});
    editor.tabs()->setCurrentIndex(2);
    // The reselected picture comes with default filters, so the brightness of 40 is not carried
    // over.
    EXPECT_EQ(editor.effectPage()->brightnessBox()->value(), 0);
}

TEST_F(PictureRetouch, aBackgroundsPictureEditorTakesAnotherBackgroundCutToTheFace) {
    TColorSpec pictureFill;
    pictureFill.imageData().picture().loadFromFile(halvesFile(qRgb(255, 0, 0), qRgb(0, 0, 255)));
    pictureFill.setKind(TColorSpecKind::cskBitmap);
    TFaceInfo face;
    // A square face; a replacement picture is cut to this aspect.
    face.faceRect = {0, 0, 600, 600};
    TfrmColorSpec panel;
    panel.setFace(face);
    panel.setPictureChoice(choice.get());
    panel.load(pictureFill);
    choice->answerFile(halvesFile(qRgb(0, 255, 0), qRgb(255, 255, 255)));  // 40 × 20
    // Registers the answer for the next image editor that is shown, which retouchPicture below
    // opens.
    test::whenShown<TfrmImageDataEditor>([](TfrmImageDataEditor& editor) {
        editor.transparentPage()->reselectButton()->click();
        editor.accept();
    });
    ASSERT_TRUE(panel.retouchPicture());
    EXPECT_EQ(choice->asked, QStringList{QStringLiteral("background")});
    TColorSpec read;
    panel.read(read);
    // The 40 × 20 picture cut to a square keeps its middle 20 columns: (40 − 20) / 2 gives the
    // left edge 10.
    EXPECT_EQ(read.imageData().clipFilter().clipRect(), (TRect{10, 0, 30, 20})) << "the square face's aspect";
}

TEST_F(PictureRetouch, theFillPanelsPictureEditorHandsItsCopyBackOnOkOnly) {
    TColorSpec pictureFill;
    pictureFill.imageData().picture().loadFromFile(halvesFile(qRgb(255, 0, 0), qRgb(0, 0, 255)));
    pictureFill.setKind(TColorSpecKind::cskBitmap);
    TfrmColorSpec panel;
    panel.load(pictureFill);
    test::whenShown<TfrmImageDataEditor>([](TfrmImageDataEditor& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("透過色・切抜きの設定"));
        EXPECT_EQ(editor.tabs()->currentIndex(), 0);
        editor.effectPage()->brightnessBox()->setValue(30);
        editor.reject();
    });
    // A rejected editor returns false and leaves the panel unchanged, though the brightness was
    // set on its copy.
    EXPECT_FALSE(panel.retouchPicture());
    EXPECT_FALSE(panel.isChanged());
    test::whenShown<TfrmImageDataEditor>([](TfrmImageDataEditor& editor) {
        editor.effectPage()->brightnessBox()->setValue(30);
        editor.tabs()->setCurrentIndex(1);
        editor.clipPage()->editor()->setClipRect({0, 0, 20, 20});
        editor.accept();
    });
    // Only the accepted copy is handed back, carrying both the brightness and the crop.
    EXPECT_TRUE(panel.retouchPicture());
    TColorSpec read;
    panel.read(read);
    EXPECT_EQ(read.imageData().lightFilter().brightness(), 30);
    EXPECT_EQ(read.imageData().clipFilter().clipRect(), (TRect{0, 0, 20, 20}));
}

}  // namespace
}  // namespace poremi
