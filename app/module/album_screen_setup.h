#pragma once
// The album screens and the CD database dialog as the application opens them: the album database
// in the preference folder, the search history "$(FindAlbumHistory)", the window placement of
// "AlbumsInfo", and the CD database with the program's settings, network and drives.

#include "music/albumscreen/album_screen_services.h"
#include "objects/dialogs/text_music_imports.h"

#include <memory>

namespace poremi {

class TAlbumInfo;

AlbumScreenServices albumScreenServices();

// "CDDB": the lookup dialog; the album found, with its release, handed to take.
void lookUpAlbumOnline(QWidget* parent, const std::function<void(const FoundAlbum&)>& take);

// The album screen in selection mode; false when cancelled.
bool chooseAlbum(TAlbumInfo& album, QWidget* parent);

// The text dialog's music imports.
std::shared_ptr<TextMusicImports> makeTextMusicImports();

}  // namespace poremi
