#pragma once
// A ripped disc for the CD commands' tests: a silent image whose size gives the lead-out of the
// published 22-track disc (303602 frames), and a cue sheet of three tracks starting as that
// disc's do ("%s" marks where track 1's own lines go).

#include <QtCore/QFile>
#include <QtCore/QString>

namespace poremi::test {

inline const char* const kThreeTracks =
    "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n%s    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 02:07:25\n"
    "  TRACK 03 AUDIO\n    INDEX 01 05:43:12\n";

// Writes folder/disc.bin; false when it could not.
inline bool writeDiscImage(const QString& folder) {
    QFile image(folder + QStringLiteral("/disc.bin"));
    return image.open(QIODevice::WriteOnly) && image.resize(qint64(303602 - 150) * 2352);
}

}  // namespace poremi::test
