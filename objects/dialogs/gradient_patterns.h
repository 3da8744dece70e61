#pragma once
// The colour lists of the gradient sample list: a fixed table of 84 lists of two to seven
// colours, each kept as its text of hexadecimal colour literals "$00BBGGRR".

#include "render/raster/pixel_layout.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace poremi {

// The table's lists, in order.
const QList<QList<TColor>>& gradientPatterns();

// The colours of a text such as "$000000FF,$0000FFFF"; entries that are no colour literal are
// left out.
QList<TColor> parseColorLiterals(const QString& text);

}  // namespace poremi
