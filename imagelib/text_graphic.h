#pragma once
// The small pictures of the image library that only show a text (the error picture, the
// waiting picture of the browsers): black or coloured lines centred on white, the picture
// exactly as large as the text's ink. Made through our text layout, so they look as labels do.

#include "render/raster/graphic.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

namespace poremi {

// color is 0x00BBGGRR.
std::unique_ptr<TGraphic> makeTextGraphic(const QStringList& lines, std::uint32_t color);

}  // namespace poremi
