#pragma once
// What the album screen is handed by its caller: the database file, the search history, the
// window placement, the replace dialog, the CD-TEXT and CD database steps, and the cover art
// (tests hand fakes).

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace poremi {

class TAlbumInfo;
class TMusicInfo;

// An album a CD database lookup found, with the MusicBrainz release it is (empty for gnudb).
struct FoundAlbum {
    const TAlbumInfo* album = nullptr;
    QString releaseId;
};

struct AlbumScreenServices {
    QString databaseFile;
    // "$(FindAlbumHistory)", most recent first, and a text searched for.
    std::function<QStringList()> searchHistory;
    std::function<void(const QString& text)> addSearchHistory;
    // The window placement of the section "AlbumsInfo".
    std::function<void(QWidget& screen)> restorePlacement;
    std::function<void(const QWidget& screen)> savePlacement;
    // "文字置換え": the lines edited, none when cancelled.
    std::function<std::optional<QStringList>(const QStringList& lines, QWidget* parent)> replaceLines;
    // "CD TEXT": false (music untouched) when nothing was read; the failure is already told.
    std::function<bool(TMusicInfo& music, QWidget* parent)> readCdText;
    // "CDDB取得": runs the lookup and, when it found an album, hands it to take.
    std::function<void(QWidget* parent, const std::function<void(const FoundAlbum&)>& take)> lookUpAlbum;
    // "CDDB登録": the submission of a qualifying album.
    std::function<void(const TAlbumInfo& album, QWidget* parent)> submitAlbum;
    // "ジャケット画像": the front cover of the release, offered as a label's background; the
    // album's title names a saved copy. Without it the command stays disabled.
    std::function<void(const QString& releaseId, const QString& albumTitle, QWidget* parent)> showCoverArt;
};

}  // namespace poremi
