#pragma once
// The album screens and the CD database dialog as the application opens them: the album database
// in the preference folder, the search history "$(FindAlbumHistory)", the window placement of
// "AlbumsInfo", the CD database with the program's settings, network and drives, and the cover
// art offered as the background of the labels the caller gives (none: the command is disabled).

#include "music/albumscreen/album_screen_services.h"
#include "music/cd/cd_drives.h"
#include "objects/dialogs/text_music_imports.h"

#include <memory>

namespace poremi {

class LabelBackgrounds;
class TAlbumInfo;

AlbumScreenServices albumScreenServices(LabelBackgrounds* backgrounds = nullptr);

// Where the CD database dialog finds drives and reads their discs: the machine's by default.
struct CdDriveAccess {
    std::function<QList<CdDrive>()> list = [] { return listCdDrives(); };
    ScsiTransportFactory open = deviceTransportFactory();
};

// "CDDB": the lookup dialog; the album found, with its release, handed to take.
void lookUpAlbumOnline(QWidget* parent, const std::function<void(const FoundAlbum&)>& take,
                       const CdDriveAccess& drives = {});

// The album screen in selection mode; false when cancelled.
bool chooseAlbum(TAlbumInfo& album, QWidget* parent, LabelBackgrounds* backgrounds = nullptr);

// The text dialog's music imports.
std::shared_ptr<TextMusicImports> makeTextMusicImports(LabelBackgrounds* backgrounds = nullptr);

}  // namespace poremi
