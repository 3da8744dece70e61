/*
 * Builds a TMusicInfo album either from a folder of audio files or from a playlist read through
 * TM3UFileInfo. For a folder, FolderToMusicInfo turns each file into a FolderTrack with
 * trackFromFile, which uses the file's tags or, failing that, its name. orderTracks then puts
 * tag-numbered tracks first and sorts the rest by title, using keys that prepareComparison adds
 * only to those tracks. shared and the folder-name fallbacks pick the album title and artist. The
 * progress callback is asked before each file and once more at the end, and info is touched only
 * after the last call allows it.
 */
#include "music/tags/music_import.h"

#include "base/user_interface.h"
#include "music/music_info.h"
#include "music/tags/m3u_file_info.h"
#include "music/tags/mp3_file_info.h"

#include <QtCore/QCollator>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <iterator>

namespace poremi {
namespace {

// One file's record plus the keys orderTracks needs; leadingDigits, startsWithDigit and titleKey
// are filled only by prepareComparison.
struct FolderTrack {
    TMusicRec record;
    int trackNumber = 0;
    QString leadingDigits;  // without leading zeros; empty when the title does not begin with a digit
    bool startsWithDigit = false;
    std::optional<QCollatorSortKey> titleKey;  // made only for the tracks that are ordered by title
};

// Without readable tags the name drops only its last extension ("a.b.mp3" gives "a.b").
// "(Foo)Bar.mp3" gives artist "Foo" and title "Bar". close >= 2 needs at least one character
// inside the brackets, so "()Bar" stays the whole title. indexOf finds the first ')'.
FolderTrack trackFromFile(const QString& path, bool literalNames) {
    FolderTrack track;
    TMP3FileInfo file;
    file.setFileName(path);
    // When read succeeds its title may already be the file name, since read titles an untagged
    // audio file by its name.
    if (file.read()) {
        track.record = {file.album(), file.title(), file.artist(), file.duration()};
        track.trackNumber = file.trackNumber();
        return track;
    }
    const QString name = QFileInfo(path).completeBaseName();
    const qsizetype close = name.indexOf(u')');
    if (!literalNames && name.startsWith(u'(') && close >= 2) {
        track.record.artist = name.mid(1, close - 1);
        track.record.title = name.mid(close + 1);
    } else {
        track.record.title = name;
    }
    return track;
}

// Only ASCII digits count (unicode < 128), so full-width digits do not start a number.
// Zero-skipping stops before the last digit: "007 Intro" gives "7" and "000" gives "0". For
// "12abc", end is 2 and leadingDigits is "12".
void prepareComparison(FolderTrack& track, const QCollator& collator) {
    const QString& title = track.record.title;
    qsizetype end = 0;
    while (end < title.size() && title[end].isDigit() && title[end].unicode() < 128) ++end;
    track.startsWithDigit = end > 0;
    qsizetype start = 0;
    while (start < end - 1 && title[start] == u'0') ++start;
    track.leadingDigits = title.mid(start, end - start);
    track.titleKey = collator.sortKey(title);
}

// Numbers of any length compare by their digits.
int compareNumbers(const QString& a, const QString& b) {
    // This relies on leadingDigits having no leading zeros, so a longer string is a larger number.
    // "9" against "10" compares sizes 1 < 2 and gives -1, with no overflow for any length.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// titleKey is dereferenced, so both tracks must have gone through prepareComparison first. "2 B"
// comes before "10 A" by number. Two titles with equal leading numbers come before each other in
// neither direction.
bool comesBefore(const FolderTrack& a, const FolderTrack& b) {
    if (a.startsWithDigit && b.startsWithDigit) return compareNumbers(a.leadingDigits, b.leadingDigits) < 0;
    return a.titleKey->compare(*b.titleKey) < 0;
}

// The order is not transitive (numbers only between titles that both begin with digits), so
// the outcome depends on the method: every pair is exchanged when the later comes first.
void exchangeSort(std::vector<FolderTrack>& tracks) {
    // Compares every pair, so it takes n(n−1)/2 comparisons for n tracks.
    for (std::size_t i = 0; i < tracks.size(); ++i)
        for (std::size_t j = i + 1; j < tracks.size(); ++j)
            if (comesBefore(tracks[j], tracks[i])) std::swap(tracks[i], tracks[j]);
}

// Tracks that tags number first, in number order (equal numbers in the listed order), then the
// others by title.
void orderTracks(std::vector<FolderTrack>& tracks) {
    // A track number of 0 or below counts as unnumbered. stable_partition keeps the listed order
    // within both groups, and stable_sort keeps it among equal numbers.
    const auto firstUnnumbered = std::stable_partition(tracks.begin(), tracks.end(),
                                                       [](const FolderTrack& track) { return track.trackNumber > 0; });
    std::stable_sort(tracks.begin(), firstUnnumbered,
                     [](const FolderTrack& a, const FolderTrack& b) { return a.trackNumber < b.trackNumber; });
    // The unnumbered tracks are moved out so that only they get collator keys and the exchange
    // sort. The moved-from tail is erased before they are appended back.
    std::vector<FolderTrack> unnumbered(std::make_move_iterator(firstUnnumbered), std::make_move_iterator(tracks.end()));
    tracks.erase(firstUnnumbered, tracks.end());
    QCollator collator;
    // Sort keys are built once per track, so the exchange sort compares keys rather than collating
    // strings again.
    collator.setCaseSensitivity(Qt::CaseSensitive);
    for (FolderTrack& track : unnumbered) prepareComparison(track, collator);
    exchangeSort(unnumbered);
    std::move(unnumbered.begin(), unnumbered.end(), std::back_inserter(tracks));
}

// Returns the value only when every track has the same one, so even a single differing track gives
// empty. An empty list also gives empty, as does a value that all tracks leave empty.
QString shared(const std::vector<FolderTrack>& tracks, QString TMusicRec::*field) {
    if (tracks.empty()) return {};
    const QString& first = tracks.front().record.*field;
    for (const FolderTrack& track : tracks)
        if (track.record.*field != first) return {};
    return first;
}

}  // namespace

QStringList musicFolderFiles(const QString& folder) {
    // Hidden files are the system's or other programs' notes (".DS_Store", "._Song.mp3"), not songs.
    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Unsorted);
    files.removeIf([](const QString& name) { return name.startsWith(u'.'); });
    return files;
}

bool FolderToMusicInfo(const QString& folder, const QStringList& fileNames, bool literalNames, TMusicInfo& info,
                       const FolderImportProgress& progress) {
    const QDir dir(folder);
    std::vector<FolderTrack> tracks;
    tracks.reserve(std::size_t(fileNames.size()));
    for (qsizetype i = 0; i < fileNames.size(); ++i) {
        // A false answer returns before anything is written to info. i is the count of files
        // already done.
        if (progress && !progress(int(i), int(fileNames.size()))) return false;
        tracks.push_back(trackFromFile(dir.filePath(fileNames[i]), literalNames));
    }
    // The final call reports done equal to total and can still cancel.
    if (progress && !progress(int(fileNames.size()), int(fileNames.size()))) return false;
    orderTracks(tracks);

    QString album = shared(tracks, &TMusicRec::album);
    QString artist = shared(tracks, &TMusicRec::artist);
    // Used only when tracks share neither album nor artist. "Foo「Bar」" gives open 3 and close 7,
    // so the artist is "Foo" and the album "Bar". open >= 1 requires text before 「, so "「Bar」" is
    // skipped. close is -1 when 」 is missing.
    if (album.isEmpty() && artist.isEmpty() && !literalNames) {
        const QString name = dir.dirName();
        const qsizetype open = name.indexOf(u'「');
        const qsizetype close = open >= 1 ? name.indexOf(u'」', open + 1) : -1;
        if (close > open) {
            artist = name.left(open);
            album = name.mid(open + 1, close - open - 1);
        }
    }
    // The first track in final order with either field supplies both fields, even if one of them
    // is empty.
    if (album.isEmpty() && artist.isEmpty()) {
        const auto named = std::find_if(tracks.begin(), tracks.end(), [](const FolderTrack& track) {
            return !track.record.album.isEmpty() || !track.record.artist.isEmpty();
        });
        if (named != tracks.end()) {
            album = named->record.album;
            artist = named->record.artist;
        }
    }
    info.setTitle(album);
    info.setArtist(artist);
    for (const FolderTrack& track : tracks) info.add(track.record);
    return true;
}

bool PlaylistToMusicInfo(const QString& fileName, TMusicInfo& info) {
    TM3UFileInfo playlist;
    playlist.setFileName(fileName);
    // A failed read returns before the album title and artist are cleared.
    if (!playlist.read()) return false;
    info.setTitle(QString());
    info.setArtist(QString());
    // Playlist entries are numbered from 1 to count.
    for (int i = 1; i <= playlist.count(); ++i) info.add({QString(), playlist.title(i), QString(), playlist.length(i)});
    return true;
}

QString playlistFailureMessage() {
    return QStringLiteral("プレイリストの読み込みに失敗したか、内容が正しくありません");
}

std::optional<QString> askMusicFolder(UserInterface& ui, const QString& startFolder) {
    FileQuestion question;
    question.kind = FileQuestion::Kind::Open;
    question.title = QStringLiteral("パスの選択");
    question.filter = QStringLiteral("すべてのファイル(*.*)|*.*");
    question.folder = startFolder;
    const std::optional<FileAnswer> answer = ui.askFileName(question);
    if (!answer) return std::nullopt;
    // The user picks any file; the answer is that file's folder as an absolute path.
    return QFileInfo(answer->fileName).absolutePath();
}

}  // namespace poremi
