/*
 * Builds what the print tests share: a test box class registered with the class registry,
 * documents on three hand-built papers, and wrappers that run the poppler command-line tools as
 * separate processes to read back the PDFs the tests write. makeDocument registers every class it
 * needs before it creates a document, so a test can start from it alone. The tool wrappers parse
 * text output with regular expressions or column splits. When a tool fails they record a non-fatal
 * test failure and return −1, an empty size or empty lists. expectedFaces draws where the die cuts
 * the faces, and misplacedPixels compares that drawing with a rasterized page, forgiving
 * disagreements within one pixel of an edge.
 */
#include "print_fixtures.h"

#include "base/error.h"
#include "document/model/document_model_classes.h"
#include "document/model/object_list.h"
#include "document/stream/class_declaration.h"
#include "document/stream/class_registry.h"
#include "paper/paper_classes.h"
#include "paper/paper_info.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace poremi::printtest {

const ClassInfo& TPrintTestBox::staticClassInfo() {
    static const ClassInfo info = describeClass<TPrintTestBox, TLORectBase>("TPrintTestBox", [](auto& c) {
        // Each property pairs a getter with a setter, and its default matches the field's
        // initialiser in the header.
        c.integer("Color", &TPrintTestBox::color, &TPrintTestBox::setColor).defaultValue(0);
        c.boolean("Noise", &TPrintTestBox::noise, &TPrintTestBox::setNoise).defaultValue(false);
        c.boolean("FailPaint", &TPrintTestBox::failPaint, &TPrintTestBox::setFailPaint).defaultValue(false);
    });
    return info;
}

void TPrintTestBox::paint(QPainter& painter) {
    // Throws before anything is painted, so the tests can check that a failed paint leaves no
    // output file.
    if (failPaint_) throw Exception(QStringLiteral("描画に失敗しました"));
    // The colour is packed 0x00BBGGRR: the low byte is red, so 0x0000FF paints pure red and
    // 0x808080 a mid grey.
    const QColor color(color_ & 0xFF, (color_ >> 8) & 0xFF, (color_ >> 16) & 0xFF);
    if (!noise_) {
        painter.fillRect(rect().toQRectF(), color);
        return;
    }
    QImage pattern(256, 256, QImage::Format_RGB32);
    // The fixed seed makes every paint produce the same pattern, so identical faces compare equal
    // across copies.
    quint32 state = 12345;
    for (int y = 0; y < pattern.height(); ++y) {
        for (int x = 0; x < pattern.width(); ++x) {
            // A 32-bit linear congruential step that wraps on overflow; only its top byte is used,
            // because the low bits of such a generator repeat with short periods.
            state = state * 1103515245u + 12345u;
            const int v = int(state >> 24);
            // The channels are derived from v in different ways, so the pattern is coloured rather
            // than grey and gives an encoder little to compress.
            pattern.setPixel(x, y, qRgb(v, (v * 7) & 0xFF, 255 - v));
        }
    }
    // The 256×256 pattern is stretched over the box's whole rectangle.
    painter.drawImage(rect().toQRectF(), pattern);
}

void registerPrintTestObjects() {
    registerDocumentModelClasses();
    registerPaperClasses();
    RegisterClass<TPrintTestBox>();
}

std::unique_ptr<TLabelData> makeDocument(const TPaperInfo& paper) {
    registerPrintTestObjects();
    auto data = std::make_unique<TLabelData>(nullptr);
    data->setPaper(paper);
    return data;
}

void designFaceBox(TLabelData& data, int face, int color, int overhang, bool noise) {
    const TRect outer = data.paper()->getFaceOuterRect(face);
    TPrintTestBox box;
    // The rectangle is in face-local units of 0.1 mm from the face's origin; for example, the
    // default overhang of 50 on a 400×300 face gives (−50, −50)–(450, 350).
    box.setRect({-overhang, -overhang, rectWidth(outer) + overhang, rectHeight(outer) + overhang});
    box.setColor(color);
    box.setNoise(noise);
    TDOList list;
    list.add(&box);
    data.saveLabelObjects(face, list);
}

std::unique_ptr<TPaperInfo> cdMatrixPaper() {
    auto paper = std::make_unique<TMatrixPaperInfo>();
    paper->setPaperName(QStringLiteral("CD 2面"));
    // 1400 × 2700 units of 0.1 mm make the 140 × 270 mm sheet.
    paper->setPhysicalSize(1400, 2700);
    paper->setFaceCountX(1);
    paper->setFaceCountY(2);
    paper->setFaceWidth(1200);
    paper->setFaceHeight(1200);
    paper->setLeftOffset(100);
    paper->setTopOffset(100);
    paper->setBottomMargin(100);
    paper->setFaceShape(fsDoughnut);
    paper->setFaceMargin(20);
    return paper;
}

std::unique_ptr<TPaperInfo> mixedLandscapePaper() {
    auto paper = std::make_unique<TFreePaperInfo>();
    paper->setPaperName(QStringLiteral("混在 横"));
    paper->setPhysicalSize(1500, 2100);
    paper->setLandscape(true);
    // Returns the new item by reference so the caller can set properties that only some shapes
    // use, such as the barrel hole or the round size.
    const auto add = [&paper](TRect rect, TFaceShape shape, int margin) -> TFaceItem& {
        TFaceItem& item = paper->faces().add();
        item.setFaceRect(rect);
        item.setFaceShape(shape);
        item.setFaceMargin(margin);
        return item;
    };
    TFaceItem& barrel = add({150, 120, 1330, 1300}, fsBarrelCD, 20);
    barrel.setCenterShape(csBarrel);
    barrel.setCutCenterWidth(410);
    barrel.setCutCenterHeight(220);
    add({120, 1420, 720, 2000}, fsRoundRect, 30).setRoundSize(150);
    add({820, 1430, 1400, 1990}, fsEllipse, 0);
    return paper;
}

std::unique_ptr<TPaperInfo> rectGridPaper(int columns, int rows, int margin) {
    auto paper = std::make_unique<TMatrixPaperInfo>();
    paper->setPaperName(QStringLiteral("四角"));
    // Each column adds 450 units and each row 350, plus 100; two columns and one row give a 1000 ×
    // 450 sheet.
    paper->setPhysicalSize(100 + columns * 450, 100 + rows * 350);
    paper->setFaceCountX(columns);
    paper->setFaceCountY(rows);
    paper->setFaceWidth(400);
    paper->setFaceHeight(300);
    paper->setLeftOffset(50);
    paper->setTopOffset(50);
    paper->setRightMargin(50);
    paper->setBottomMargin(50);
    paper->setFaceShape(fsRect);
    paper->setFaceMargin(margin);
    return paper;
}

QString outputPath(const QString& name) {
    const QString folder = test::outputFolder();
    // Creates the folder, with any missing parents, before a test writes into it.
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits up to 120 s. A timeout or a non-zero exit records the tool's error output and returns
    // an empty string, so the callers' parsers find no match.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QImage rasterize(const QString& pdf, int dpi, int page) {
    // chopped(4) drops ".pdf", so "a.pdf" page 2 gives the prefix "a-p2"; with -singlefile,
    // pdftoppm writes exactly prefix.png, without a page suffix.
    const QString prefix = pdf.chopped(4) + QStringLiteral("-p%1").arg(page);
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                                     QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                                     QStringLiteral("-png"), pdf, prefix});
    // Grayscale so the callers can threshold with qGray; if pdftoppm failed, the loaded image is
    // null.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

int pdfPageCount(const QString& pdf) {
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QSizeF pdfPageSize(const QString& pdf) {
    const auto match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                           .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

namespace {

// pdfimages -list: one row per use of an image, after two heading lines.
QList<QStringList> pdfImageRows(const QString& pdf) {
    QList<QStringList> rows;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    // Starts at index 2 to skip the two heading lines; keeping only rows with more than ten
    // columns drops empty and malformed lines.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (columns.size() > 10) rows << columns;
    }
    return rows;
}

}  // namespace

QStringList pdfImageEncodings(const QString& pdf) {
    QStringList encodings;
    // Column 8 of a row is the encoding, such as "jpeg" or "image".
    for (const QStringList& row : pdfImageRows(pdf)) encodings << row[8];
    return encodings;
}

int pdfImageObjects(const QString& pdf) {
    QSet<QString> objects;
    // Column 10 is the object number, so an image used on several pages is counted once.
    for (const QStringList& row : pdfImageRows(pdf)) objects.insert(row[10]);
    return int(objects.size());
}

QImage expectedFaces(const TPaperInfo& paper, QPoint shift) {
    // The faces where the die cuts them: the paper as it lies in the printer.
    const std::unique_ptr<TPaperInfo> physical = paper.clone();
    physical->setLandscape(false);
    // At 254 dpi one pixel is one 0.1 mm unit, so the physical size in units is the image size in
    // pixels.
    QImage image(physical->physicalWidth(), physical->physicalHeight(), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(shift);
    for (int i = 0; i < physical->getFaceCount(); ++i)
        painter.fillPath(physical->getFaceInfo(i).clipPath(true), Qt::black);
    return image;
}

int misplacedPixels(const QImage& actual, const QImage& expected) {
    const auto dark = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    // Compares only the overlap, because page sizes rounded to whole points may differ from the
    // expected ones by a few pixels.
    const int width = std::min(actual.width(), expected.width());
    const int height = std::min(actual.height(), expected.height());
    int misplaced = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool want = dark(expected, x, y);
            if (dark(actual, x, y) == want) continue;
            // A disagreeing pixel is forgiven when any of its eight neighbours in the expected
            // picture has the other darkness, meaning an edge lies within one pixel.
            bool nearEdge = false;
            for (int dy = -1; dy <= 1 && !nearEdge; ++dy)
                for (int dx = -1; dx <= 1 && !nearEdge; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Neighbours outside the expected picture are skipped, so border pixels check
                    // only the neighbours that exist.
                    if (nx >= 0 && ny >= 0 && nx < expected.width() && ny < expected.height())
                        nearEdge = dark(expected, nx, ny) != want;
                }
            if (!nearEdge) ++misplaced;
        }
    }
    return misplaced;
}

}  // namespace poremi::printtest
