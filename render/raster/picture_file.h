#pragma once
// A picture file loaded and decoded at once, so that a broken file is refused while it can be.

#include "render/raster/picture.h"

#include <QtCore/QString>

namespace poremi {

// A file that does not load raises PictureDecodeError ("イメージの読み込みに失敗しました");
// picture is then unchanged.
void loadPictureFile(const QString& path, TPicture& picture);

}  // namespace poremi
