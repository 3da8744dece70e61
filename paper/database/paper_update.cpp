/*
 * Describes TPaperUpdate to component streaming as a TComponent named "TPaperUpdate", with an
 * integer PPRNo and a floating LastUpdate, each read and written through its accessor pair.
 */
#include "paper/database/paper_update.h"

#include "document/stream/class_declaration.h"

namespace poremi {

const ClassInfo& TPaperUpdate::staticClassInfo() {
    static const ClassInfo info = describeClass<TPaperUpdate, TComponent>("TPaperUpdate", [](auto& d) {
        d.integer("PPRNo", &TPaperUpdate::pprNo, &TPaperUpdate::setPprNo);
        d.floating("LastUpdate", &TPaperUpdate::lastUpdate, &TPaperUpdate::setLastUpdate);
    });
    return info;
}

}  // namespace poremi
