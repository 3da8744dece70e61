/*
 * Writes untrusted bytes to a temporary file whose extension the first byte picks, then reads that
 * file as a playlist or a tagged audio file and returns a count of what was read.
 */
#include "fuzz/support/untrusted_audio.h"

#include "music/music_info.h"
#include "music/tags/m3u_file_info.h"
#include "music/tags/mp3_file_info.h"
#include "music/tags/music_import.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <array>

namespace poremi::test {
namespace {

constexpr std::array<const char*, 8> kExtensions = {"mp3", "wav", "flac", "ogg", "m4a", "ape", "m3u", "m3u8"};

int used(const TagTexts& texts, int seconds) {
    int total = seconds > 0 ? 1 : 0;
    for (const QString* text : TagTexts::fields(texts))
        total += text->isEmpty() ? 0 : 1;
    return total;
}

}  // namespace

int readUntrustedAudio(const QByteArray& bytes) {
    static const QTemporaryDir folder;
    // A first byte of 9 gives 9 % 8 = 1, so the file is input.wav; an empty input uses the first
    // extension.
    const QString extension = QLatin1String(kExtensions[bytes.isEmpty() ? 0 : std::size_t(quint8(bytes[0])) % kExtensions.size()]);
    const QString path = folder.filePath(QStringLiteral("input.") + extension);
    {
        QFile file(path);
        // Only the bytes after the first are written. An empty input stops here, since the write
        // returns 0 while size - 1 is -1.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes.mid(1)) != bytes.size() - 1) return 0;
    }
    if (extension.startsWith(QLatin1String("m3u"))) {
        TMusicInfo info;
        if (!PlaylistToMusicInfo(path, info)) return 0;
        int total = 0;
        // Adds each title's length, plus 1 for each item with a positive length.
        for (qsizetype i = 0; i < info.count(); ++i) total += info.item(i).title.size() + (info.item(i).length > 0);
        return total;
    }
    TMP3FileInfo file;
    file.setFileName(path);
    return file.read() ? used(file.texts(), file.duration()) : 0;
}

}  // namespace poremi::test
