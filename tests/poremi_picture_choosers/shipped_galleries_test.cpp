// The galleries the build makes beside the executable: their catalogues read, every picture
// loads at its size, frames are open in the middle, and a contact sheet and a 120 mm label at
// 300 dpi pictured for people to judge.

#include "imagelib/gallery_catalogue.h"
#include "imagelib/thumbnail_provider.h"
#include "render/raster/picture_ex.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <gtest/gtest.h>

namespace poremi {
namespace {

// The root of the data the build writes beside the executable.
const QString dataRoot = QStringLiteral(POREMI_BINARY_DIR "/app");

QString native(const QString& dataPath) {
    // Turns a backslash data path into a slash path below dataRoot.
    return QDir(dataRoot).filePath(QString(dataPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// Only files, sorted by name, with the folder preview file left out.
QStringList picturesOf(const QString& dataPath) {
    QStringList files;
    const QDir folder(native(dataPath));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        if (name != folderPreviewFileName) files << folder.filePath(name);
    return files;
}

// Reads straight through TPictureEx rather than a PictureLoader.
QImage load(const QString& file) {
    TPictureEx picture;
    picture.loadFromFile(file);
    return picture.image();
}

TEST(ShippedGalleries, catalogueGenresEachHoldTheirPicturesAtFullSize) {
    const QList<GalleryGenre> illustrations = loadIllustrationGenres(native(illustrationCatalogueFile));
    QStringList names;
    for (const GalleryGenre& genre : illustrations) names << genre.name;
    EXPECT_EQ(names, QStringList({QStringLiteral("音楽"), QStringLiteral("季節"), QStringLiteral("自然"), QStringLiteral("お祝い"),
                                  QStringLiteral("枠・飾り"), QStringLiteral("記号")}));
    for (const GalleryGenre& genre : illustrations) {
        const QStringList files = picturesOf(genre.folder);
        // Ten pictures per genre, not counting the preview file, which must exist as well.
        EXPECT_EQ(files.size(), 10) << genre.folder.toStdString();
        EXPECT_TRUE(QFileInfo::exists(QDir(native(genre.folder)).filePath(folderPreviewFileName)));
        for (const QString& file : files) {
            const QImage image = load(file);
            EXPECT_EQ(image.size(), QSize(800, 800)) << file.toStdString();
            // Transparent around the drawing, so that it sits on any background.
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << file.toStdString();
        }
    }

    const QList<GalleryGenre> backgrounds = loadBackgroundGenres(native(backgroundCatalogueFile));
    // The shipped background catalogue has four genres.
    ASSERT_EQ(backgrounds.size(), 4);
    for (const GalleryGenre& genre : backgrounds) {
        const QStringList files = picturesOf(genre.folder);
        EXPECT_EQ(files.size(), 10) << genre.folder.toStdString();
        for (const QString& file : files) EXPECT_EQ(load(file).size(), QSize(1500, 1500)) << file.toStdString();
    }

    const QStringList frames = picturesOf(frameFolder);
    EXPECT_EQ(frames.size(), 12);
    for (const QString& file : frames) {
        const QImage image = load(file);
        // The middle pixel of a frame must be fully transparent.
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 0) << file.toStdString();
        int border = 0;
        // Scans the top 120 rows of the middle column, and at least one pixel there must be partly
        // opaque.
        for (int y = 0; y < 120; ++y) border = std::max(border, qAlpha(image.pixel(image.width() / 2, y)));
        EXPECT_GT(border, 0) << file.toStdString();
    }
}

// Every shipped picture on one sheet, a row per genre, on a checked ground that shows
// transparency.
TEST(ShippedGalleries, contactSheetForPeopleToJudge) {
    QList<QStringList> rows;
    for (const GalleryGenre& genre : loadIllustrationGenres(native(illustrationCatalogueFile))) rows << picturesOf(genre.folder);
    for (const GalleryGenre& genre : loadBackgroundGenres(native(backgroundCatalogueFile))) rows << picturesOf(genre.folder);
    rows << picturesOf(frameFolder);
    constexpr int cell = 180, gap = 8;
    // Twelve columns fit the frame row, which holds twelve pictures. The width is 12 × 188 + 8 =
    // 2264, and each row adds 188 to the height.
    QImage sheet(12 * (cell + gap) + gap, int(rows.size()) * (cell + gap) + gap, QImage::Format_RGB32);
    sheet.fill(QColor(250, 250, 250));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column) {
            const QRect box(gap + column * (cell + gap), gap + row * (cell + gap), cell, cell);
            for (int y = 0; y < cell; y += 15)
                for (int x = 0; x < cell; x += 15)
                    painter.fillRect(QRect(box.left() + x, box.top() + y, 15, 15), (x + y) / 15 % 2 ? QColor(225, 225, 225) : Qt::white);
            // Each picture is scaled into its 180-pixel square over the checks, so transparent
            // parts show the checks.
            painter.drawImage(box, load(rows[row][column]));
        }
    painter.end();
    const QString path = test::outputFolder() + QStringLiteral("/shipped_galleries.png");
    QDir().mkpath(test::outputFolder());
    EXPECT_TRUE(sheet.save(path));
}

// A disc label of 120 mm at 300 dpi made only of shipped pictures: a background, two
// illustrations and a frame over a picture, at the size they print.
TEST(ShippedGalleries, aLabelAt300DpiForPeopleToJudge) {
    // 120 / 25.4 × 300 ≈ 1417.3, rounded down.
    constexpr int side = 1417;  // 120 mm at 300 dpi
    QImage label(side, side, QImage::Format_ARGB32);
    label.fill(Qt::white);
    QPainter painter(&label);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath disc;
    disc.addEllipse(QRectF(0, 0, side, side));
    QPainterPath hole;
    // A centred hole 360 pixels across, about 30.5 mm at 300 dpi.
    hole.addEllipse(QRectF(side / 2.0 - 180, side / 2.0 - 180, 360, 360));
    // Drawing is clipped to the ring between the disc and the hole.
    painter.setClipPath(disc.subtracted(hole));
    painter.drawImage(QRect(0, 0, side, side), load(picturesOf(QStringLiteral("Data\\BackGrnd\\Scene")).value(0)));
    painter.drawImage(QRect(160, 420, 420, 420), load(picturesOf(QStringLiteral("Data\\Illust\\Music")).value(0)));
    painter.drawImage(QRect(880, 300, 360, 360), load(picturesOf(QStringLiteral("Data\\Illust\\Celebration")).value(7)));
    painter.drawImage(QRect(520, 960, 380, 380), load(picturesOf(QStringLiteral("Data\\BackGrnd\\Texture")).value(0)));
    // The frame goes into the same rectangle as the texture, so the texture shows through the
    // frame's open middle.
    painter.drawImage(QRect(520, 960, 380, 380), load(picturesOf(frameFolder).value(10)));
    painter.end();
    QDir().mkpath(test::outputFolder());
    EXPECT_TRUE(label.save(test::outputFolder() + QStringLiteral("/shipped_label_300dpi.png")));
}

}  // namespace
}  // namespace poremi
