#include "fuzz/support/untrusted_albums.h"

#include "base/error.h"
#include "music/album_csv.h"
#include "music/album_form.h"
#include "music/albums.h"
#include "music/music_classes.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace poremi::test {
namespace {

// Every album as the command line prints it: every value of every track is read, and the
// release id kept beside it.
int useAll(const TAlbums& albums) {
    for (int n = 0; n < albums.count(); ++n) {
        if (!albumFormText(albums.album(n)).startsWith(QStringLiteral("title: "))) return -1;
        if (!albums.releaseId(n).isEmpty() && albums.releaseId(n).size() != 36) return -1;
    }
    return albums.count();
}

int readDatabase(const QByteArray& bytes) {
    static const bool registered = (registerMusicClasses(), true);
    (void)registered;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Albums.dat"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 0;
    file.close();
    TAlbums albums;
    try {
        albums.open(path, true);
    } catch (const Exception&) {
        return 0;
    }
    return useAll(albums);
}

// The first byte picks the mapping, so that every item meets every field.
int readCsv(const QByteArray& bytes) {
    AlbumCsvMapping mapping;
    const int seed = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
    for (int i = 0; i < kAlbumCsvItemCount; ++i) mapping.fields[std::size_t(i)] = (seed >> i) & 1 ? i : -1;
    if (!mapping.anyMapped()) mapping.fields = {0, 1, 2, 3, 4};
    const QStringList lines = albumCsvLines(bytes);
    AlbumCsvImport import(mapping);
    try {
        for (qsizetype i = 0; i < lines.size(); ++i) import.readLine(lines[i], int(i) + 1);
        import.finish();
    } catch (const Exception&) {
    }
    return int(import.albums().size());
}

}  // namespace

int readUntrustedAlbums(const QByteArray& bytes) {
    if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return readDatabase(bytes);
    return readCsv(bytes);
}

}  // namespace poremi::test
