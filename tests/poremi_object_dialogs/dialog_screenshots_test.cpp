// Pictures of every object dialog and each of its pages on a real X display, for people to
// look at: clipped texts, unpainted samples and misplaced widgets show there.

#include "objects/dialogs/alpha_mask_dialog.h"
#include "objects/dialogs/back_image_dialog.h"
#include "objects/dialogs/fill_color_panel.h"
#include "objects/dialogs/gradient_pattern_dialog.h"
#include "objects/dialogs/image_data_editor.h"
#include "objects/dialogs/jan_property_dialog.h"
#include "objects/dialogs/picture_image_dialog.h"
#include "objects/dialogs/shape_deco_line_property.h"
#include "objects/dialogs/shape_line_property.h"
#include "objects/dialogs/shape_rect_property.h"
#include "objects/jan_object.h"
#include "objects/picture_alpha_mask.h"
#include "objects/picture_back_image.h"
#include "objects/picture_image.h"
#include "objects/shape_circle.h"
#include "objects/shape_curve.h"
#include "objects/shape_rect.h"
#include "render/effects/filter_effects.h"
#include "tests/poremi_object_dialogs/dialog_test_support.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// The fixture adds image effects and an object_dialogs output folder to the picture-dialog frame.
// Each test builds dialogs, drives them into states and saves PNGs of them.
class DialogScreenshots : public test::PictureDialogTest {
protected:
    void SetUp() override {
        PictureDialogTest::SetUp();
        installImageEffects();
        // The folder is created in every SetUp; mkpath succeeds when it already exists.
        folder = QDir(test::outputFolder()).filePath(QStringLiteral("object_dialogs"));
        QDir().mkpath(folder);
    }

    // A colourful picture file: four quarters and a white disc.
    QString pictureFile(const QString& name, QSize size) {
        // Red, blue, yellow and green quarters. The white disc is centred, with radii half a
        // quarter's width and height. QImage::save picks the format from the suffix, so .bmp and
        // .png names both work.
        QImage pixels(size, QImage::Format_RGB32);
        QPainter painter(&pixels);
        const int w = size.width() / 2, h = size.height() / 2;
        painter.fillRect(0, 0, w, h, QColor(230, 60, 60));
        painter.fillRect(w, 0, w, h, QColor(60, 160, 230));
        painter.fillRect(0, h, w, h, QColor(250, 210, 60));
        painter.fillRect(w, h, w, h, QColor(80, 190, 90));
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(w, h), w / 2, h / 2);
        // Painting is ended before the image is saved.
        painter.end();
        const QString path = root + QLatin1Char('/') + name;
        EXPECT_TRUE(pixels.save(path));
        return path;
    }

    // Shows the dialog on every page in turn and saves each picture as name_<page>.png.
    void shoot(QDialog& dialog, QTabWidget* tabs, const QString& name) {
        // Waits until the dialog is exposed before the first grab. Disabled tabs are skipped, so
        // their numbers leave gaps in the file names. A dialog without tabs gives one picture
        // under the plain name.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const int pages = tabs ? tabs->count() : 1;
        for (int k = 0; k < pages; ++k) {
            if (tabs) {
                if (!tabs->isTabEnabled(k)) continue;
                tabs->setCurrentIndex(k);
            }
            // Lets the page just made current paint before it is grabbed.
            QApplication::processEvents();
            save(dialog, tabs ? QStringLiteral("%1_%2").arg(name).arg(k) : name);
        }
        dialog.hide();
    }

    void save(QWidget& widget, const QString& name) {
        // A failed save reports the picture's name.
        EXPECT_TRUE(widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")))) << name.toStdString();
    }

    QString folder;
};

// Shoots the rectangle dialog's pages, then the fill panel in gradient mode with four stops, in
// tiled and shifted picture mode, and in solid mode. After that come the ellipse, the arc and the
// gradient pattern dialog.
TEST_F(DialogScreenshots, ShapeDialogsUnderX) {
    TLORect rect;
    rect.setRect({0, 0, 400, 200});
    TfrmRectProperty rectangle(false, choice.get());
    rectangle.load(rect);
    shoot(rectangle, rectangle.tabs(), QStringLiteral("rect"));

    // The three pages of the fill panel.
    rectangle.show();
    rectangle.tabs()->setCurrentIndex(1);
    rectangle.fillButton()->setChecked(true);
    TfrmColorSpec& fill = *rectangle.insideFill();
    fill.modeButton(TColorSpecKind::cskGradation)->click();
    fill.stopCountBox()->setValue(4);
    QApplication::processEvents();
    save(rectangle, QStringLiteral("fill_gradation"));
    // The scripted choice answers the next file question with this picture, so choosePicture
    // succeeds without a file dialog.
    choice->answerFile(pictureFile(QStringLiteral("fill.png"), {120, 80}));
    fill.modeButton(TColorSpecKind::cskBitmap)->click();
    ASSERT_TRUE(fill.choosePicture());
    // Tile is clicked before tile shift; the fill panel tests show tile shift is enabled only
    // while tiling.
    fill.tileBox()->click();
    fill.tileShiftBox()->click();
    QApplication::processEvents();
    save(rectangle, QStringLiteral("fill_picture"));
    fill.modeButton(TColorSpecKind::cskSolid)->click();
    QApplication::processEvents();
    save(rectangle, QStringLiteral("fill_solid"));
    rectangle.hide();

    TLOCircle circle;
    TfrmRectProperty ellipse(true, choice.get());
    ellipse.load(circle);
    shoot(ellipse, nullptr, QStringLiteral("ellipse"));

    TLOCurve curve;
    TfrmLineProperty arc(true, choice.get());
    arc.load(curve);
    shoot(arc, arc.tabs(), QStringLiteral("arc"));

    // The pattern dialog is built from the fill panel's fill after the mode changes above.
    TfrmGradePattern2001 patterns(fill.fill());
    patterns.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&patterns));
    save(patterns, QStringLiteral("gradient_patterns"));
}

// Five 48 × 12 tiles, each with a bar and a disc moved 8 pixels further right per tile. They are
// saved as pattern0 to pattern4 in the folder given to the rule dialog.
TEST_F(DialogScreenshots, DecoratedRuleDialogUnderX) {
    const QString patterns = root + QStringLiteral("/DecoLine");
    QDir().mkpath(patterns);
    for (int k = 0; k < 5; ++k) {
        QImage tile(48, 12, QImage::Format_RGB32);
        tile.fill(Qt::white);
        QPainter painter(&tile);
        painter.setBrush(QColor::fromHsv(k * 60, 200, 220));
        painter.drawEllipse(QRect(2 + 8 * k, 1, 10, 10));
        painter.drawRect(QRect(20, 4, 26, 4));
        painter.end();
        EXPECT_TRUE(tile.save(patterns + QStringLiteral("/pattern%1.png").arg(k)));
    }
    TfrmDecoLineProperty rule(patterns, true);
    shoot(rule, rule.findChild<QTabWidget*>(), QStringLiteral("deco_rule"));
}

// Shoots the picture dialog and its image data editor, the background dialog with and without its
// gallery, the alpha mask dialog and the JAN code dialog.
TEST_F(DialogScreenshots, PictureDialogsUnderX) {
    auto* image = place<TLOImage>({100, 100, 500, 400});
    image->imageData().picture().loadFromFile(pictureFile(QStringLiteral("photo.bmp"), {200, 150}));
    TfrmIllustProperty illustration(*image, *choice);
    illustration.resize(640, 480);
    shoot(illustration, illustration.tabs(), QStringLiteral("picture"));

    // The editor's callback always returns false.
    TfrmImageDataEditor editor(image->imageData(), [](TImageData&, QWidget*) { return false; });
    shoot(editor, editor.tabs(), QStringLiteral("image_data_editor"));

    auto* background = place<TLOBackImage>({0, 0, 1200, 1200});
    TFaceInfo face;
    face.faceRect = {0, 0, 1200, 1200};
    background->setFaceInfo(face);
    // A gallery of one genre with a few pictures.
    const QString genre = test::makeBackgroundGallery(*choice, root + QStringLiteral("/gallery"), QStringLiteral("Colours"));
    for (int k = 0; k < 4; ++k)
        QFile::copy(pictureFile(QStringLiteral("back%1.png").arg(k), {120 + 40 * k, 120}),
                    genre + QStringLiteral("/back%1.png").arg(k));
    TfrmBackGround back(*background, *choice);
    back.setUsesGallery(true);
    back.show();
    QTest::qWait(800);  // the thumbnails load in the background
    shoot(back, nullptr, QStringLiteral("background_gallery"));
    // With the gallery off, the background dialog is shot again, page by page.
    back.setUsesGallery(false);
    shoot(back, back.tabs(), QStringLiteral("background_free"));

    auto* mask = place<TLOAlphaMask>({100, 100, 400, 400});
    mask->picture().loadFromFile(pictureFile(QStringLiteral("mask.png"), {120, 120}));
    TfrmAlphaMaskProperty mark(*mask, *choice);
    shoot(mark, mark.tabs(), QStringLiteral("colour_mark"));

    TLOJANCode code;
    TfrmJANCodeProperty jan(false);
    jan.load(code);
    shoot(jan, jan.findChild<QTabWidget*>(), QStringLiteral("jan"));
}

}  // namespace
}  // namespace poremi
