#pragma once
// The application's picture choosers: the size limit read from the settings once, the
// galleries' data folders found without asking, the image-folder history.

#include "imagelib/choosers/picture_choice.h"

#include <memory>

namespace poremi {

class TAppFrame;

std::shared_ptr<ModalPictureChoice> makePictureChoice(TAppFrame& frame);

}  // namespace poremi
