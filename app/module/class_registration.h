#pragma once
// Registers every persisted class of every library, in a fixed order, and installs the image
// effects of the picture filters, before anything is read.

namespace poremi {

class TDODesignerList;

void registerAllClasses();
// Fills the designers of an editing context; designers registered later are asked first.
void registerAllDesigners(TDODesignerList& designers);

}  // namespace poremi
