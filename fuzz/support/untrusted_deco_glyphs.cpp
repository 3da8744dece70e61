/*
 * Turns untrusted bytes into a folder tree of picture-font files and lists it with a
 * DecoGlyphSource. Every glyph is decoded, and the source is installed globally. A fixed string is
 * drawn with each font at angles 0 and 30, and then the source is uninstalled.
 */
#include "fuzz/support/untrusted_deco_glyphs.h"

#include "objects/deco_string.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>

#include <array>

namespace poremi::test {
namespace {

// Names that matter to the listing: numbers in and out of order, 0, leading zeros, a negative,
// a number too large, and names that are no number.
const std::array<const char*, 10> folderNames = {"1", "2", "3", "10", "0", "01", "-1", "99999999999", "x", "1 "};
// Among the names are ones that are no picture, a bare number and a long zero-padded number.
const std::array<const char*, 10> fileNames = {"00.png", "1.png", "10.bmp", "9.gif", "63.jpg", "a.png",
                                               "readme.txt", ".hidden", "2", "000000000000000000001.png"};
constexpr int maxRecords = 80;

}  // namespace

int readUntrustedDecoGlyphs(const QByteArray& bytes) {
    QTemporaryDir root;
    if (!root.isValid()) return 0;
    qsizetype at = 0;
    for (int record = 0; record < maxRecords && at + 4 <= bytes.size(); ++record) {
        const auto folder = folderNames[uchar(bytes[at]) % folderNames.size()];
        const auto file = fileNames[uchar(bytes[at + 1]) % fileNames.size()];
        // The length is clipped to the bytes left, so a record that claims more is written short
        // and ends the loop; e.g. with 6 bytes left and a claimed 0x0100, 6 bytes are written.
        const qsizetype length = std::min<qsizetype>(uchar(bytes[at + 2]) | uchar(bytes[at + 3]) << 8, bytes.size() - at - 4);
        QDir(root.path()).mkpath(QLatin1String(folder));
        QFile out(QDir(root.path()).filePath(QLatin1String(folder) + QLatin1Char('/') + QLatin1String(file)));
        // Opening to append lets records that name the same folder and file add to one file.
        if (out.open(QIODevice::WriteOnly | QIODevice::Append)) out.write(bytes.constData() + at + 4, length);
        at += 4 + length;
    }

    auto source = std::make_shared<DecoGlyphSource>(root.path());
    int read = 0;
    // Only glyphs that decode to a picture are counted; unreadable files add nothing.
    for (int index = 0; index < source->count(); ++index) read += !source->glyph(index).isNull();
    installDecoGlyphs(source);
    QImage canvas(240, 240, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    for (int font : source->fontNumbers()) {
        for (int angle : {0, 30}) {
            TLODecoString string;
            string.setText(QStringLiteral("Ab 9!?-"));
            string.setFontNo(font);
            string.setRect({10, 10, 200, 60});
            string.setAngle(angle);
            QPainter painter(&canvas);
            string.paintTo(painter);
        }
        // Drawing stops after the first font number above 3, which bounds the work for sources
        // with many fonts.
        if (font > 3) break;
    }
    // The install is global, so it is undone before the source and the temporary folder go away.
    installDecoGlyphs(nullptr);
    return read;
}

}  // namespace poremi::test
