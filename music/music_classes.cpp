/*
 * Makes the album record class known to the class registry.
 */
#include "music/music_classes.h"

#include "document/stream/class_registry.h"
#include "music/album_info.h"

namespace poremi {

void registerMusicClasses() { RegisterClass<TAlbumInfo>(); }

}  // namespace poremi
