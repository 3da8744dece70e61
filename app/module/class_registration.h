#pragma once
// Registers every persisted class of every library, in a fixed order, and installs the image
// effects of the picture filters, before anything is read.

namespace poremi {

class LabelBackgrounds;
class TAppFrame;
class TDODesignerList;

void registerAllClasses();
// Fills the designers of an editing context; designers registered later are asked first. The
// frame gives them the places of the shipped data (it must outlive the designers) and the
// picture file extensions to offer. The album screen of the text dialog offers cover art as the
// background of the labels given (none: it offers none).
void registerAllDesigners(TDODesignerList& designers, TAppFrame& frame, LabelBackgrounds* backgrounds = nullptr);

}  // namespace poremi
