#pragma once
// A ripped disc's cue sheet as a disc: FILE, TRACK, INDEX 01, PREGAP and POSTGAP give the table
// of contents (a BINARY file's length from its size, a WAVE file's from its audio), TITLE and
// PERFORMER the text, and CDTEXTFILE a file of CD-TEXT packs read as a drive's packs are.
// "REM SESSION 02" and later put the session gap of an Enhanced CD before their tracks.

#include "music/cd/cd_disc.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

namespace poremi {

class UserInterface;

// The files a cue sheet names, by the name the sheet gives.
class CueFiles {
public:
    virtual ~CueFiles() = default;
    // The file's size in bytes; none when it cannot be found.
    virtual std::optional<qint64> size(const QString& name) = 0;
    // The frames of audio a WAVE file holds (75 a second, a started frame counts); none when
    // it cannot be read as audio.
    virtual std::optional<qint64> audioFrames(const QString& name) = 0;
    // The whole file (a CD-TEXT file); none when it cannot be read.
    virtual std::optional<QByteArray> contents(const QString& name) = 0;
};

// The files beside the cue sheet (or where an absolute name says).
class FolderCueFiles final : public CueFiles {
public:
    explicit FolderCueFiles(const QString& folder) : folder_(folder) {}
    std::optional<qint64> size(const QString& name) override;
    std::optional<qint64> audioFrames(const QString& name) override;
    std::optional<QByteArray> contents(const QString& name) override;

private:
    QString path(const QString& name) const;
    QString folder_;
};

// The frames of audio in a RIFF WAVE file's bytes; none when they are not one.
std::optional<qint64> waveAudioFrames(const QByteArray& header, qint64 fileSize);

// CD-TEXT packs from a CD-TEXT file, with or without the 4-byte header of the drive's answer.
QByteArray cdTextFilePacks(const QByteArray& bytes);

// Parses the sheet (UTF-8 or CP932); raises the user's message when it does not describe a
// disc (no track, a track without INDEX 01, addresses that go back, a file that is missing).
CdDisc parseCueSheet(const QByteArray& sheet, CueFiles& files);
// Reads a cue sheet file and the files it names.
CdDisc readCueSheet(const QString& fileName);

// The music import "キューシートから…": asks for a cue sheet and fills info from it (the
// sheet's text, else its tracks' lengths); false when the user cancels. Raises the user's
// message when the sheet does not read.
bool CueSheetToMusicInfo(UserInterface& ui, TMusicInfo& info);

}  // namespace poremi
