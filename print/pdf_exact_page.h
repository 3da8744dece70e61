#pragma once
// Qt's PDF writer gives every page a media box of whole points, up to 0.35 mm off a custom
// sheet. The writer is given the sheet rounded up to whole points; this copies its file with
// each page's media box cut down to the exact sheet, kept at the page's top-left corner (where
// the drawing starts), and the cross-reference table moved to match.

#include <QtCore/QByteArray>
#include <QtCore/QSizeF>

class QIODevice;

namespace poremi {

// The sheet's size in points, and in whole points rounded up (what the writer gets).
QSizeF exactPagePoints(int widthUnits, int heightUnits);
QSize wholePagePoints(int widthUnits, int heightUnits);

// Copies the PDF file pdf (read from any place) to out with every "/MediaBox [0 0 W H]" of the
// whole-point size (integers or decimals) replaced by the exact size, a chunk at a time. False
// when the file is not laid out as Qt writes it (then nothing useful was written).
bool writeWithExactPages(QIODevice& pdf, QSize wholePoints, QSizeF exactPoints, QIODevice& out);

}  // namespace poremi
