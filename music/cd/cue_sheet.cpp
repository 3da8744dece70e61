/*
 * Turns a cue sheet's text into a CdDisc. CueParser reads it line by line, tokenizing each line.
 * It keeps running frame counts: the frames of finished files, the gaps added so far and the last
 * INDEX in the current file. With these, each track's INDEX 01 becomes an address on the disc.
 * Each FILE line, and the end of the sheet, closes the previous file, whose length comes through
 * CueFiles: a binary file's from its byte size and its tracks' sector sizes, a WAVE file's from
 * its audio frames. FolderCueFiles resolves names against the sheet's folder, and readCueSheet and
 * CueSheetToMusicInfo wire this up for a file on disk.
 */
#include "music/cd/cue_sheet.h"

#include "base/error.h"
#include "base/format.h"
#include "base/text_file_encoding.h"
#include "base/user_interface.h"
#include "music/music_info.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QtEndian>

namespace poremi {
namespace {

// Track numbers run from 1 to 99, and a sheet may hold no more tracks than that.
constexpr int kMaxTracks = 99;

// Splits on white space and takes a quoted run as one token without its quotes, so FILE "a b.wav"
// WAVE gives FILE, a b.wav and WAVE. An unclosed quote takes the rest of the line, and an empty
// pair of quotes gives an empty token.
QStringList tokens(const QString& line) {
    QStringList found;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i].isSpace()) ++i;
        if (i >= line.size()) break;
        QString token;
        if (line[i] == QLatin1Char('"')) {
            const qsizetype end = line.indexOf(QLatin1Char('"'), i + 1);
            token = line.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? line.size() : end + 1;
        } else {
            while (i < line.size() && !line[i].isSpace()) token += line[i++];
        }
        found.append(token);
    }
    return found;
}

// Every line-bound parse error goes through here, prefixed with the line number, so a parse either
// returns a whole disc or throws.
[[noreturn]] void failCue(const QString& message, int line) {
    throw Exception(format(QStringLiteral("キューシートの%d行目: %s"), {line, message}));
}

// Converts minutes:seconds:frames at 75 frames a second and 60 seconds a minute, so 01:02:03 gives
// 1*4500 + 2*75 + 3 = 4653. Seconds of 60 or more, frames of 75 or more, or any other shape fail
// with the line.
qint64 msfFrames(const QString& text, int line) {
    static const QRegularExpression msf(QStringLiteral("^(\\d{1,3}):(\\d{1,2}):(\\d{1,2})$"));
    const QRegularExpressionMatch match = msf.match(text);
    if (!match.hasMatch() || match.captured(2).toInt() >= 60 || match.captured(3).toInt() >= 75)
        failCue(format(QStringLiteral("時間 %s が正しくありません"), {text}), line);
    return match.captured(1).toLongLong() * 4500 + match.captured(2).toLongLong() * 75 + match.captured(3).toLongLong();
}

// Returns the bytes per sector that a track's mode takes in a binary file. CDG is 2448, and a mode
// with a slash such as MODE1/2048 gives the number after it. AUDIO, a missing mode or a number
// that does not read gives 2352.
int sectorSize(const QString& mode) {
    const QString upper = mode.toUpper();
    if (upper == QLatin1String("CDG")) return 2448;
    const qsizetype slash = upper.indexOf(QLatin1Char('/'));
    const int size = slash < 0 ? 2352 : upper.mid(slash + 1).toInt();
    return size > 0 ? size : 2352;
}

// Text the record keeps: at most its byte limit, cut between characters.
CdTextString cueText(const QString& text) {
    QString kept = text;
    while (kept.toUtf8().size() > CdTextRecord::kMaxBytes) kept.chop(1);
    return CdTextString{kept.toUtf8(), 0};
}

// One TRACK as read; line is where it began, for messages about it.
struct CueTrack {
    int number = 0;
    bool data = false;
    int sectorSize = 2352;
    qint64 firstIndex = -1;  // where the track's data begins in its file (INDEX 00 or 01)
    qint64 start = -1;       // INDEX 01 on the disc
    int line = 0;
    QString title;
    QString performer;
};

// Holds its state across lines and never resets it, so each sheet gets a fresh parser, as
// parseCueSheet does.
class CueParser {
public:
    explicit CueParser(CueFiles& files) : files_(files) {}

    CdDisc parse(const QString& text) {
        // Splits on any line ending, so CR, LF and CRLF sheets number their lines alike.
        const QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
        for (qsizetype i = 0; i < lines.size(); ++i) line(tokens(lines[i]), int(i) + 1);
        // Closes the last file so its length reaches the lead-out before disc() checks the tracks.
        endFile(int(lines.size()));
        return disc();
    }

private:
    void line(const QStringList& words, int number) {
        // Blank lines and keywords not handled below, such as FLAGS or ISRC, are passed over.
        // Keywords match in any case.
        if (words.isEmpty()) return;
        const QString keyword = words[0].toUpper();
        const QString argument = words.value(1);
        if (keyword == QLatin1String("FILE")) {
            // The previous file's length must be fixed before the new file's tracks begin counting
            // from fileBase_.
            endFile(number);
            if (argument.isEmpty()) failCue(QStringLiteral("FILE にファイル名がありません"), number);
            file_ = argument;
            // Any type but WAVE, a missing type included, is measured as raw sectors by its byte
            // size.
            fileBinary_ = words.value(2).toUpper() != QLatin1String("WAVE");
            fileTracks_ = 0;
        } else if (keyword == QLatin1String("TRACK")) {
            track(words, number);
        } else if (keyword == QLatin1String("INDEX")) {
            index(words, number);
        } else if (keyword == QLatin1String("PREGAP") || keyword == QLatin1String("POSTGAP")) {
            // Gaps lie in no file, so they only push later addresses along: a PREGAP of 00:02:00
            // moves every following INDEX by 150 frames.
            shift_ += msfFrames(argument, number);
        } else if (keyword == QLatin1String("TITLE") || keyword == QLatin1String("PERFORMER")) {
            const bool title = keyword == QLatin1String("TITLE");
            // Before the first TRACK the text is the album's, after it the latest track's. A later
            // line of the same kind replaces an earlier one.
            if (tracks_.isEmpty())
                (title ? albumTitle_ : albumPerformer_) = argument;
            else
                (title ? tracks_.last().title : tracks_.last().performer) = argument;
            hasText_ = true;
        } else if (keyword == QLatin1String("CDTEXTFILE")) {
            const std::optional<QByteArray> packs = files_.contents(argument);
            if (!packs) failCue(format(QStringLiteral("%s が見つかりません"), {argument}), number);
            // Packs from this file win over TITLE and PERFORMER lines in disc(), whatever their
            // order in the sheet.
            cdTextFile_ = parseCdTextPacks(cdTextFilePacks(*packs));
        } else if (keyword == QLatin1String("REM") && words.value(1).toUpper() == QLatin1String("SESSION")) {
            // Only the first session past one adds the gap, so a sheet naming sessions 2 and 3
            // still adds it once.
            if (words.value(2).toInt() > 1 && !sessionGapAdded_) {
                shift_ += CdToc::kSessionGap;
                sessionGapAdded_ = true;
            }
        }
    }

    void track(const QStringList& words, int number) {
        if (file_.isEmpty()) failCue(QStringLiteral("TRACK の前に FILE がありません"), number);
        if (tracks_.size() >= kMaxTracks) failCue(QStringLiteral("トラックが99を超えています"), number);
        bool ok = false;
        const int trackNumber = words.value(1).toInt(&ok);
        // Numbers must rise strictly but may skip: 1 then 3 is accepted, while 3 then 2 or 3 then
        // 3 fails.
        if (!ok || trackNumber < 1 || trackNumber > kMaxTracks || (!tracks_.isEmpty() && trackNumber <= tracks_.last().number))
            failCue(format(QStringLiteral("トラック番号 %s が正しくありません"), {words.value(1)}), number);
        // Run before the new track is appended, so the previous track must already have its INDEX
        // 01.
        checkLastTrack();
        const QString mode = words.value(2).toUpper();
        // Anything but AUDIO counts as data. Both addresses stay -1 until INDEX lines set them.
        tracks_.append(CueTrack{trackNumber, mode != QLatin1String("AUDIO"), sectorSize(mode), -1, -1, number, {}, {}});
        // endFile takes the current file's tracks as the last fileTracks_ entries of tracks_.
        ++fileTracks_;
    }

    void index(const QStringList& words, int number) {
        // A track may begin in one file (INDEX 00) and go on in the next (INDEX 01).
        if (tracks_.isEmpty()) failCue(QStringLiteral("INDEX の前に TRACK がありません"), number);
        CueTrack& track = tracks_.last();
        const qint64 at = msfFrames(words.value(2), number);
        // INDEX times restart at zero with each FILE but must not go back within one.
        if (at < lastIndex_) failCue(QStringLiteral("INDEX の時間が前のものより前です"), number);
        lastIndex_ = at;
        const int which = words.value(1).toInt();
        // The first INDEX of any number marks where the track's sectors begin in the file, which
        // endFile needs to weigh sector sizes.
        if (track.firstIndex < 0) track.firstIndex = at;
        // With fileBase_ 10000 and shift_ 150, INDEX 01 00:02:00 gives kLeadIn + 10000 + 150 +
        // 150. A second INDEX 01 leaves the first in place.
        if (which == 1 && track.start < 0) track.start = CdToc::kLeadIn + fileBase_ + shift_ + at;
        // Every INDEX is checked against the last address, not only INDEX 01.
        if (CdToc::kLeadIn + fileBase_ + shift_ + at > CdToc::kLastAddress) failCue(QStringLiteral("ディスクが長すぎます"), number);
    }

    void checkLastTrack() {
        // Each track except the last is checked here as the next one is added; disc() checks the
        // last.
        if (!tracks_.isEmpty() && tracks_.last().start < 0) failCue(QStringLiteral("トラックに INDEX 01 がありません"), tracks_.last().line);
    }

    // Adds the finished file's frames to the disc.
    void endFile(int number) {
        // Nothing is open before the first FILE or after a file was closed.
        if (file_.isEmpty()) return;
        const QList<CueTrack> inFile = tracks_.mid(tracks_.size() - fileTracks_);
        qint64 frames = 0;
        if (fileBinary_) {
            const std::optional<qint64> bytes = files_.size(file_);
            if (!bytes) failCue(format(QStringLiteral("%s が見つかりません"), {file_}), number);
            // A binary file's length depends on where each of its tracks begins, so every track in
            // it needs an INDEX.
            for (const CueTrack& track : inFile)
                if (track.firstIndex < 0) failCue(QStringLiteral("トラックに INDEX がありません"), track.line);
            // Counts the bytes used before the last track: those before the first track's data,
            // then each track's frames up to the next at its own sector size. For tracks at frames
            // 0 and 1000 in MODE1/2048 then AUDIO, used is 1000*2048. The remaining bytes, divided
            // by the last track's sector size, are added to its first frame.
            qint64 used = inFile.isEmpty() ? 0 : inFile.first().firstIndex * inFile.first().sectorSize;
            for (qsizetype i = 0; i + 1 < inFile.size(); ++i)
                used += (inFile[i + 1].firstIndex - inFile[i].firstIndex) * inFile[i].sectorSize;
            if (inFile.isEmpty())
                frames = *bytes / (tracks_.isEmpty() ? 2352 : tracks_.last().sectorSize);
            else
                frames = inFile.last().firstIndex + std::max<qint64>(*bytes - used, 0) / inFile.last().sectorSize;
        } else {
            const std::optional<qint64> audio = files_.audioFrames(file_);
            if (!audio) failCue(format(QStringLiteral("%s の音声の長さがわかりません"), {file_}), number);
            frames = *audio;
        }
        // The file must reach past its last INDEX, or the last track in it would have no frames; a
        // file with no INDEX still needs at least one frame.
        if (frames <= lastIndex_) failCue(format(QStringLiteral("%s がINDEXの時間より短いです"), {file_}), number);
        fileBase_ += frames;
        if (CdToc::kLeadIn + fileBase_ + shift_ > CdToc::kLastAddress) failCue(QStringLiteral("ディスクが長すぎます"), number);
        file_.clear();
        // The next file's INDEX times start from zero again.
        lastIndex_ = 0;
    }

    // Builds the TOC from the tracks in order and the lead-out from all files and gaps. The text
    // comes from the CD-TEXT file when it gave any, else from the TITLE and PERFORMER lines, else
    // stays empty.
    CdDisc disc() const {
        // An empty sheet has no line to blame, so it throws directly.
        if (tracks_.isEmpty()) throw Exception(QStringLiteral("キューシートにトラックがありません"));
        if (tracks_.last().start < 0) failCue(QStringLiteral("トラックに INDEX 01 がありません"), tracks_.last().line);
        CdDisc disc;
        for (const CueTrack& track : tracks_) disc.toc.tracks.append(CdTocTrack{track.number, int(track.start), track.data});
        disc.toc.leadOut = int(CdToc::kLeadIn + fileBase_ + shift_);
        if (disc.toc.leadOut <= disc.toc.tracks.last().start) throw Exception(QStringLiteral("キューシートの最後のトラックに長さがありません"));
        if (!cdTextFile_.isEmpty()) {
            disc.text = cdTextFile_;
        } else if (hasText_) {
            disc.text.title = cueText(albumTitle_);
            disc.text.artist = cueText(albumPerformer_);
            // The track count is the last track's number, so skipped numbers leave empty text
            // entries.
            disc.text.trackCount = tracks_.last().number;
            for (const CueTrack& track : tracks_) {
                disc.text.tracks[std::size_t(track.number - 1)].title = cueText(track.title);
                disc.text.tracks[std::size_t(track.number - 1)].artist = cueText(track.performer);
            }
        }
        return disc;
    }

    CueFiles& files_;
    QList<CueTrack> tracks_;
    // Empty before the first FILE and after endFile has closed one.
    QString file_;
    bool fileBinary_ = true;
    qsizetype fileTracks_ = 0;
    qint64 fileBase_ = 0;   // frames of the files before the current one
    qint64 shift_ = 0;      // pregaps, postgaps and session gaps so far
    qint64 lastIndex_ = 0;  // the last INDEX of the current file
    // Keeps the session gap to one, whatever number of later sessions follow.
    bool sessionGapAdded_ = false;
    // Set by any TITLE or PERFORMER line, even an empty one.
    bool hasText_ = false;
    QString albumTitle_;
    QString albumPerformer_;
    CdTextRecord cdTextFile_;
};

}  // namespace

// Walks the RIFF chunks after the 12-byte header, taking the sample rate and block alignment from
// fmt and turning data's bytes into frames, rounded up. At 44100 Hz with block 4, 1764000 bytes
// are 441000 samples, and (441000*75 + 44099)/44100 gives 750 frames. Without a usable fmt chunk
// before data, the result is none.
std::optional<qint64> waveAudioFrames(const QByteArray& header, qint64 fileSize) {
    if (header.size() < 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "WAVE") return std::nullopt;
    quint32 rate = 0;
    quint16 blockAlign = 0;
    for (qint64 at = 12; at + 8 <= header.size();) {
        const QByteArray id = header.mid(at, 4);
        const qint64 size = qFromLittleEndian<quint32>(header.constData() + at + 4);
        if (id == "fmt " && at + 8 + 16 <= header.size()) {
            rate = qFromLittleEndian<quint32>(header.constData() + at + 12);
            blockAlign = qFromLittleEndian<quint16>(header.constData() + at + 20);
        } else if (id == "data") {
            if (rate == 0 || blockAlign == 0) return std::nullopt;
            // The declared size is capped at what the file holds past the chunk header, for a file
            // cut short.
            const qint64 bytes = std::min(size, fileSize - at - 8);
            const qint64 samples = std::max<qint64>(bytes, 0) / blockAlign;
            return (samples * 75 + rate - 1) / rate;
        }
        // Chunks are padded to an even length, so an odd size skips one more byte. Only chunks
        // within the given header bytes are seen.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

QByteArray cdTextFilePacks(const QByteArray& bytes) {
    if (bytes.size() >= 4) {
        // The first two bytes are a big-endian length that leaves themselves out, hence the +2.
        // For example, 0x0122 is 290, and 290 + 2 = 292 = 4 + 16*18.
        const qsizetype told = (static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1])) + 2;
        const qsizetype rest = bytes.size() - 4;
        // The header counts the packs and itself; some writers add one NUL at the end.
        if ((told == bytes.size() || told == bytes.size() - 1) && rest % 18 <= 1) return bytes.mid(4, told - 4);
    }
    // Anything else is taken as bare packs.
    return bytes;
}

QString FolderCueFiles::path(const QString& name) const {
    // Backslashes become slashes, and QDir::filePath leaves an absolute name as it is.
    const QString native = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(folder_).filePath(native);
}

std::optional<qint64> FolderCueFiles::size(const QString& name) {
    const QFileInfo info(path(name));
    if (!info.isFile()) return std::nullopt;
    return info.size();
}

std::optional<qint64> FolderCueFiles::audioFrames(const QString& name) {
    QFile in(path(name));
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    // Only the first 64 KiB are searched for chunks, while the file's full size bounds the data
    // chunk.
    return waveAudioFrames(in.read(64 * 1024), in.size());
}

std::optional<QByteArray> FolderCueFiles::contents(const QString& name) {
    QFile in(path(name));
    // A CD-TEXT file holds at most 8 blocks of 256 packs.
    if (!in.open(QIODevice::ReadOnly) || in.size() > 8 * 256 * 18 + 5) return std::nullopt;
    return in.readAll();
}

CdDisc parseCueSheet(const QByteArray& sheet, CueFiles& files) { return CueParser(files).parse(decodeTextFile(sheet).text); }

CdDisc readCueSheet(const QString& fileName) {
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly)) throw Exception(format(QStringLiteral("%s を読み込めません"), {fileName}));
    // Anything over 1 MiB is refused as not a cue sheet before it is read.
    if (in.size() > 1024 * 1024) throw Exception(format(QStringLiteral("%s はキューシートではありません"), {fileName}));
    // Names in the sheet resolve from the sheet's own folder.
    FolderCueFiles files(QFileInfo(fileName).absolutePath());
    return parseCueSheet(in.readAll(), files);
}

bool CueSheetToMusicInfo(UserInterface& ui, TMusicInfo& info) {
    FileQuestion question;
    question.title = QStringLiteral("キューシートから");
    question.filter = QStringLiteral("キューシート(*.cue)|*.cue|すべてのファイル(*.*)|*.*");
    question.defaultExtension = QStringLiteral("cue");
    const std::optional<FileAnswer> answer = ui.askFileName(question);
    if (!answer) return false;
    // Reads into a fresh record and copies it to info only after the whole sheet has read, so a
    // sheet that throws leaves info as it was.
    TMusicInfo read;
    CdDiscToMusicInfo(readCueSheet(answer->fileName), read);
    info = read;
    return true;
}

}  // namespace poremi
