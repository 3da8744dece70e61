/*
 * Connects the album screen, the CD database dialog and the text dialog's music imports to the
 * application's settings, network, history and window placement. albumScreenServices fills in the
 * callbacks the album screen calls. Every CD database dialog here is built through withCddbDialog,
 * which gives it settings, a new network access and drive callbacks over a CdDriveAccess. Online
 * lookups hand the found album to a callback while the dialog still exists. The imports turn music
 * into text lines through AlbumToTextLines.
 */
#include "app/module/album_screen_setup.h"

#include "app/cli/cd_source.h"
#include "app/cli/commands.h"
#include "app/frame/form_position.h"
#include "app/module/cddb_settings.h"
#include "app/module/label_backgrounds.h"
#include "base/error.h"
#include "base/user_interface.h"
#include "core/app_frame.h"
#include "core/history_manager.h"
#include "core/network_settings.h"
#include "music/album_conversion.h"
#include "music/albumscreen/album_screen.h"
#include "music/albumscreen/cover_art_dialog.h"
#include "music/bulkedit/dialogs/input_replace_dialog.h"
#include "music/bulkedit/dialogs/value_list.h"
#include "music/cddb/dialogs/cddb_dialog.h"
#include "music/dialogs/cd_reading_dialogs.h"
#include "music/dialogs/music_folder_progress.h"
#include "music/music_info.h"
#include "music/tags/music_import.h"
#include "platform/network/network_access.h"


namespace poremi {
namespace {

const QString kFindAlbumHistory = QStringLiteral("$(FindAlbumHistory)");

// The disc in the drive named by its device path; none without a table of contents.
std::optional<CddbDriveDisc> readDriveDisc(const QString& path, const ScsiTransportFactory& open) {
    // Reads only the one drive, using the path for both of its CdDrive fields. No result, an empty
    // list or a disc without a table of contents all give none.
    const std::optional<QList<DriveDisc>> read = readDrivesWithProgress({CdDrive{path, path}}, open);
    if (!read || read->isEmpty() || !read->first().disc.hasToc()) return std::nullopt;
    const CdToc& toc = read->first().disc.toc;
    CddbDriveDisc disc{cddbDiscOf(toc), {}, musicBrainzDiscOf(toc)};
    // Track lengths become whole seconds by integer division by 75, so a length of 7520 gives 100.
    for (qsizetype i = 0; i < toc.tracks.size(); ++i) disc.trackSeconds.append(toc.trackLength(i) / 75);
    return disc;
}

// Runs the CD database dialog in mode with the program's settings and network, and the drives.
template <class Run>
void withCddbDialog(TfrmCDDB::Mode mode, QWidget* parent, const CdDriveAccess& drives, Run run) {
    // The settings, network and dialog are locals that live only while run executes. The drive
    // callbacks capture drives by reference, so drives must outlive the dialog as well.
    SettingsCddb settings;
    const std::unique_ptr<NetworkAccess> network = makeNetworkAccess();
    CddbServices services;
    services.settings = &settings;
    services.network = network.get();
    services.drives.list = [&drives] {
        QStringList paths;
        for (const CdDrive& drive : drives.list()) paths.append(drive.path);
        return paths;
    };
    services.drives.read = [&drives](const QString& path) { return readDriveDisc(path, drives.open); };
    services.version = FrameEnvironment::current().version.toString();
    TfrmCDDB dialog(services, mode, parent);
    run(dialog, settings);
}

// An album with no tracks gives none, so an empty result imports nothing instead of an empty set
// of lines.
std::optional<QStringList> linesOrNone(const TAlbumInfo& album) {
    if (album.trackCount() == 0) return std::nullopt;
    return AlbumToTextLines(album, InitTextLineOptions());
}

class AppTextMusicImports final : public TextMusicImports {
public:
    explicit AppTextMusicImports(LabelBackgrounds* backgrounds) : backgrounds_(backgrounds) {}

    std::optional<QStringList> importLines(Source source, QWidget* parent) override {
        switch (source) {
        case Source::Folder: return folderLines(parent);
        case Source::CdText: {
            TMusicInfo music;
            if (!readCdTextWithProgress(music, parent)) return std::nullopt;
            TAlbumInfo album;
            MusicInfoToAlbum(music, album);
            return linesOrNone(album);
        }
        case Source::Album: {
            TfrmAlbumData screen(albumScreenServices(backgrounds_), albumScreenMemory(), parent);
            if (screen.exec() != QDialog::Accepted) return std::nullopt;
            return screen.resultLines();
        }
        case Source::Cddb: {
            std::optional<QStringList> lines;
            // The callback only runs when the dialog is accepted, so lines stays empty on cancel.
            // The album is converted inside the callback, while the dialog that holds it still
            // exists.
            lookUpAlbumOnline(parent, [&lines](const FoundAlbum& found) { lines = linesOrNone(*found.album); });
            return lines;
        }
        }
        // Reached only for a Source value outside the cases listed above.
        return std::nullopt;
    }

private:
    static std::optional<QStringList> folderLines(QWidget* parent) {
        TMusicInfo music;
        if (!importChosenMusicFolder(music, parent)) return std::nullopt;
        TAlbumInfo album;
        MusicInfoToAlbum(music, album);
        QStringList lines = AlbumToTextLines(album, InitTextLineOptions());
        // An empty album artist line goes first, so that the title keeps its place until then.
        if (lines.size() > 1 && lines[1].isEmpty()) lines.removeAt(1);
        // After that, an empty first line is dropped too. For example, ["", "", "T"] becomes ["",
        // "T"] and then ["T"].
        if (!lines.isEmpty() && lines[0].isEmpty()) lines.removeAt(0);
        return lines;
    }

    LabelBackgrounds* backgrounds_;
};

// "ジャケット画像" with the program's network and the cover-art server of the settings.
void showCoverArt(LabelBackgrounds* backgrounds, const QString& releaseId, const QString& albumTitle, QWidget* parent) {
    const SettingsCddb settings;
    const std::unique_ptr<NetworkAccess> network = makeNetworkAccess();
    // Exceptions of type Exception from applying a picture are shown and turned into false, so the
    // dialog sees a failed apply. Exceptions of any other type still propagate.
    const auto apply = [backgrounds](int label, const QImage& picture) {
        try {
            backgrounds->apply(label, picture);
            return true;
        } catch (const Exception& error) {
            userInterface().showMessage(error.message());
            return false;
        }
    };
    TfrmCoverArt dialog(*network, settings.account().coverArtServer, releaseId, albumTitle,
                        backgrounds ? backgrounds->captions() : QStringList(), apply, parent);
    dialog.exec();
}

}  // namespace

AlbumScreenServices albumScreenServices(LabelBackgrounds* backgrounds) {
    AlbumScreenServices services;
    services.databaseFile = albumDatabaseFile();
    // Each call builds a new THistoryManager on the same key, so no history object is kept between
    // calls.
    services.searchHistory = [] {
        THistoryManager history;
        history.setRegistryKey(kFindAlbumHistory);
        return history.items();
    };
    services.addSearchHistory = [](const QString& text) {
        THistoryManager history;
        history.setRegistryKey(kFindAlbumHistory);
        history.add(text);
    };
    services.restorePlacement = [](QWidget& screen) {
        // Without a frame the placement is neither restored nor saved.
        if (TAppFrame* frame = TAppFrame::instance()) restoreFormPosition(*frame, screen, 800, 600);
    };
    services.savePlacement = [](const QWidget& screen) {
        if (TAppFrame* frame = TAppFrame::instance()) saveFormPosition(*frame, screen);
    };
    services.lookUpAlbum = [](QWidget* parent, const std::function<void(const FoundAlbum&)>& take) {
        lookUpAlbumOnline(parent, take);
    };
    services.replaceLines = [](const QStringList& lines, QWidget* parent) {
        return valuesFrom<TfrmInputReplace>(parent, lines);
    };
    services.submitAlbum = [](const TAlbumInfo& album, QWidget* parent) {
        // Submission uses a default CdDriveAccess, that is, the machine's own drives.
        withCddbDialog(TfrmCDDB::Mode::Submit, parent, CdDriveAccess{}, [&album](TfrmCDDB& dialog, SettingsCddb&) {
            dialog.setAlbum(album);
            dialog.exec();
        });
    };
    if (backgrounds)
        services.showCoverArt = [backgrounds](const QString& releaseId, const QString& albumTitle, QWidget* parent) {
            showCoverArt(backgrounds, releaseId, albumTitle, parent);
        };
    return services;
}

void lookUpAlbumOnline(QWidget* parent, const std::function<void(const FoundAlbum&)>& take, const CdDriveAccess& drives) {
    withCddbDialog(TfrmCDDB::Mode::Lookup, parent, drives, [&take](TfrmCDDB& dialog, SettingsCddb& settings) {
        // The preferred drive is saved and the album handed over only on acceptance. The
        // FoundAlbum points into the dialog, so take has to copy whatever it keeps.
        if (dialog.exec() != QDialog::Accepted) return;
        settings.setPreferredDrive(dialog.selectedDrive());
        take(FoundAlbum{&dialog.album(), dialog.releaseId()});
    });
}

bool chooseAlbum(TAlbumInfo& album, QWidget* parent, LabelBackgrounds* backgrounds) {
    TfrmAlbumData screen(albumScreenServices(backgrounds), albumScreenMemory(), parent);
    screen.setSelectionMode(true);
    // When the screen is cancelled, album is left untouched.
    if (screen.exec() != QDialog::Accepted) return false;
    album.assign(screen.album());
    return true;
}

std::shared_ptr<TextMusicImports> makeTextMusicImports(LabelBackgrounds* backgrounds) {
    return std::make_shared<AppTextMusicImports>(backgrounds);
}

}  // namespace poremi
