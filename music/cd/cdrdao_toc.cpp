/*
 * Reads a cdrdao TOC file into a CdDisc and hands other suffixes to the cue sheet reader. Tokens
 * splits the bytes into words and quoted strings, and TocParser walks them statement by statement.
 * It keeps a running position_ in frames that SILENCE, ZERO, PREGAP, FILE and DATAFILE each
 * advance, and records where every TRACK begins and where its START lies. disc() adds the
 * 150-frame lead-in to turn these positions into disc addresses and attaches the CD_TEXT strings
 * gathered for the album and for each track. Malformed input throws Exception naming the line.
 */
#include "music/cd/cdrdao_toc.h"

#include "base/error.h"
#include "base/format.h"
#include "music/cd/cue_sheet.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <array>
#include <cctype>
#include <optional>

namespace poremi {
namespace {


// A default Token is End with an empty value. It marks the end of input and also means that
// nothing is pending.
struct Token {
    enum Kind { Word, Text, End } kind = End;
    QByteArray value;
    int line = 1;
};

// Words, numbers and addresses; quoted strings with their backslash escapes ("\ooo" octal);
// braces and colons as words of their own; "//" comments.
class Tokens {
public:
    explicit Tokens(const QByteArray& bytes) : bytes_(bytes) {}

    Token next() {
        skipSpace();
        Token token;
        token.line = line_;
        if (at_ >= bytes_.size()) return token;
        const char c = bytes_[at_];
        // The opening quote selects a Text token, so a quoted "{" is never taken as a brace.
        if (c == '"') {
            token.kind = Token::Text;
            token.value = quoted();
        } else if (c == '{' || c == '}' || (c == ':' && !isAddressColon())) {
            token.kind = Token::Word;
            token.value = QByteArray(1, c);
            ++at_;
        } else {
            token.kind = Token::Word;
            // A word ends at whitespace, a brace, a quote, or a colon that is not between digits.
            while (at_ < bytes_.size() && !std::isspace(static_cast<unsigned char>(bytes_[at_])) && bytes_[at_] != '{' &&
                   bytes_[at_] != '}' && bytes_[at_] != '"' && (bytes_[at_] != ':' || isAddressColon()))
                token.value += bytes_[at_++];
        }
        return token;
    }

private:
    // A colon between digits belongs to an address such as 01:02:03.
    bool isAddressColon() const {
        // The colon itself is checked, so the test is false at any other byte. For example, it is
        // true inside "1:2" and false in "EN :".
        return at_ > 0 && at_ + 1 < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[at_ - 1])) &&
               std::isdigit(static_cast<unsigned char>(bytes_[at_ + 1])) && bytes_[at_] == ':';
    }

    void skipSpace() {
        while (at_ < bytes_.size()) {
            const char c = bytes_[at_];
            // A "//" comment stops at its newline without consuming it, so the next round still
            // counts that line.
            if (c == '\n') ++line_;
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++at_;
            } else if (c == '/' && at_ + 1 < bytes_.size() && bytes_[at_ + 1] == '/') {
                while (at_ < bytes_.size() && bytes_[at_] != '\n') ++at_;
            } else {
                break;
            }
        }
    }

    QByteArray quoted() {
        QByteArray text;
        for (++at_; at_ < bytes_.size() && bytes_[at_] != '"'; ++at_) {
            if (bytes_[at_] == '\n') ++line_;
            // A backslash as the very last byte is kept as it is.
            if (bytes_[at_] != '\\' || at_ + 1 >= bytes_.size()) {
                text += bytes_[at_];
                continue;
            }
            ++at_;
            int digits = 0;
            int value = 0;
            while (digits < 3 && at_ < bytes_.size() && bytes_[at_] >= '0' && bytes_[at_] <= '7') value = value * 8 + (bytes_[at_++] - '0'), ++digits;
            if (digits > 0) {
                // Steps back because the for loop's ++at_ would otherwise skip the byte after the
                // digits.
                --at_;
                text += char(value & 0xFF);
            } else {
                text += bytes_[at_];
            }
        }
        // Steps past the closing quote, or past the end of an unclosed string.
        ++at_;
        return text;
    }

    QByteArray bytes_;
    qsizetype at_ = 0;
    int line_ = 1;
};

[[noreturn]] void failToc(const QString& message, int line) {
    throw Exception(format(QStringLiteral("TOCファイルの%d行目: %s"), {line, message}));
}

int tocSectorSize(const QByteArray& mode) {
    // The _RAW modes and AUDIO count 2352 bytes a sector; this size divides DATAFILE byte counts.
    if (mode == "AUDIO" || mode.endsWith("_RAW")) return 2352;
    if (mode == "MODE1" || mode == "MODE2_FORM1") return 2048;
    if (mode == "MODE2_FORM2") return 2324;
    return 2336;  // MODE2, MODE2_FORM_MIX
}

struct TocTrack {
    bool data = false;
    int sectorSize = 2352;
    qint64 begin = 0;   // where its pregap begins on the disc, frames from the disc's start
    qint64 start = -1;  // after START: where its index 1 lies, from the track's begin
    CdTextString title;
    CdTextString performer;
    int line = 0;
};

class TocParser {
public:
    explicit TocParser(CueFiles& files) : files_(files) {}

    CdDisc parse(const QByteArray& bytes) {
        Tokens tokens(bytes);
        current_ = &tokens;
        // Each statement takes its own arguments. A quoted string in statement position is
        // skipped.
        for (Token token = tokens.next(); token.kind != Token::End; token = nextStatement()) {
            if (token.kind == Token::Word) statement(token);
        }
        return disc();
    }

private:
    Token take() { return current_->next(); }

    // An address, or a number of samples when samples is set (a started frame counts for a
    // length, not for a start).
    qint64 address(const Token& token, bool samples, bool length = false) {
        static const QRegularExpression msf(QStringLiteral("^(\\d{1,3}):(\\d{1,2}):(\\d{1,2})$"));
        const QString text = QString::fromLatin1(token.value);
        const QRegularExpressionMatch match = msf.match(text);
        // MSF allows one to three digits of minutes, seconds below 60 and frames below 75. For
        // example, "01:02:03" gives 4500 + 150 + 3 = 4653.
        if (match.hasMatch() && match.captured(2).toInt() < 60 && match.captured(3).toInt() < 75)
            return match.captured(1).toLongLong() * 4500 + match.captured(2).toLongLong() * 75 + match.captured(3).toLongLong();
        bool ok = false;
        const qint64 number = text.toLongLong(&ok);
        // A bare number is frames, or samples at 588 a frame when samples is set. 589 samples give
        // 2 frames as a length but 1 frame as a start. Numbers at or beyond 255 minutes of samples
        // fail.
        if (ok && number >= 0 && number < CdToc::kLastAddress * 588) return samples ? (length ? (number + 587) / 588 : number / 588) : number;
        failToc(format(QStringLiteral("時間 %s が正しくありません"), {text}), token.line);
    }

    // Any word starting with a digit counts as an address, so a malformed one fails later in
    // address() instead of becoming the next statement.
    bool isAddress(const Token& token) const { return token.kind == Token::Word && !token.value.isEmpty() && std::isdigit(static_cast<unsigned char>(token.value[0])); }

    void statement(const Token& token) {
        const QByteArray& word = token.value;
        if (word == "TRACK") {
            const Token mode = take();
            // A track begins at the current position, and its start stays -1 until START or PREGAP
            // sets it.
            tracks_.append(TocTrack{mode.value != "AUDIO", tocSectorSize(mode.value), position_, -1, {}, {}, token.line});
            // The 100th TRACK fails.
            if (tracks_.size() > 99) failToc(QStringLiteral("トラックが99を超えています"), token.line);
        } else if (word == "CD_TEXT") {
            cdText(token);
        } else if (tracks_.isEmpty()) {
            // Before the first TRACK, only TRACK and CD_TEXT have an effect, and CD_TEXT there
            // goes to the album.
            return;  // the disc's type, CATALOG and the like
        } else if (word == "SILENCE" || word == "ZERO" || word == "PREGAP") {
            const Token length = take();
            // PREGAP puts index 1 after the pregap, measured from the track's begin. It then
            // advances the position by the same length.
            if (word == "PREGAP") tracks_.last().start = position_ - tracks_.last().begin + address(length, false);
            advance(address(length, false), token.line);
        } else if (word == "FILE" || word == "AUDIOFILE") {
            // FILE "name" start [length]: the start and length as addresses or sample numbers.
            const Token name = take();
            Token next = take();
            qint64 offset = 0;
            std::optional<qint64> length;
            if (isAddress(next)) {
                offset = address(next, true);
                next = take();
                if (isAddress(next)) {
                    length = address(next, true, true);
                    next = Token();
                }
            }
            // A word read while looking for the optional start or length becomes the next
            // statement. A quoted string there is dropped.
            if (next.kind == Token::Word) pending_ = next;
            // Without a length, the file's frames minus the offset are used. For example, 10000
            // frames with an offset of 2000 give 8000.
            const qint64 frames = length ? *length : audioFrames(QString::fromLocal8Bit(name.value), token.line) - offset;
            if (frames <= 0) failToc(format(QStringLiteral("%s がトラックより短いです"), {QString::fromLocal8Bit(name.value)}), token.line);
            advance(frames, token.line);
        } else if (word == "DATAFILE") {
            const Token name = take();
            const Token length = take();
            qint64 frames = 0;
            if (isAddress(length)) {
                frames = address(length, false);
            } else {
                if (length.kind == Token::Word) pending_ = length;
                const std::optional<qint64> bytes = files_.size(QString::fromLocal8Bit(name.value));
                if (!bytes) failToc(format(QStringLiteral("%s が見つかりません"), {QString::fromLocal8Bit(name.value)}), token.line);
                // The byte count is divided by the current track's sector size, rounded down.
                frames = *bytes / tracks_.last().sectorSize;
            }
            advance(frames, token.line);
        } else if (word == "START") {
            const Token at = take();
            if (isAddress(at)) {
                tracks_.last().start = address(at, false);
            } else {
                // A START without an address puts index 1 at the current position.
                tracks_.last().start = position_ - tracks_.last().begin;
                if (at.kind == Token::Word) pending_ = at;
            }
        }
    }

    // The word read ahead while looking for an optional argument, else the next token.
    Token nextStatement() {
        // A pending word is handed out once, then cleared, so it is never read twice.
        if (pending_.kind == Token::End) return take();
        const Token next = pending_;
        pending_ = Token();
        return next;
    }

    qint64 audioFrames(const QString& name, int line) {
        if (const std::optional<qint64> frames = files_.audioFrames(name)) return *frames;
        const std::optional<qint64> bytes = files_.size(name);
        if (!bytes) failToc(format(QStringLiteral("%s が見つかりません"), {name}), line);
        // Without a length from files_, the raw size is rounded up to whole frames, so 2353 bytes
        // give 2 frames.
        return (*bytes + 2351) / 2352;
    }

    void advance(qint64 frames, int line) {
        position_ += frames;
        // The position plus the 150-frame lead-in must not pass 255 minutes.
        if (CdToc::kLeadIn + position_ > CdToc::kLastAddress) failToc(QStringLiteral("ディスクが長すぎます"), line);
    }

    // CD_TEXT { LANGUAGE_MAP { … } LANGUAGE n { TITLE "…" PERFORMER "…" … } … }
    void cdText(const Token& at) {
        int depth = 0;
        int block = 0;
        // Depth counts braces. The method returns at the brace that closes the first one, and
        // reaching the end of input throws.
        for (Token token = take(); token.kind != Token::End; token = take()) {
            if (token.value == "{" && token.kind == Token::Word) {
                ++depth;
            } else if (token.value == "}" && token.kind == Token::Word) {
                if (--depth == 0) return;
            } else if (token.value == "LANGUAGE_MAP" && token.kind == Token::Word) {
                languageMap();
            } else if (token.value == "LANGUAGE" && token.kind == Token::Word) {
                // The language number is masked to 0..7 to select one of the eight blocks.
                block = take().value.toInt() & 7;
            } else if ((token.value == "TITLE" || token.value == "PERFORMER") && token.kind == Token::Word) {
                const Token text = take();
                const CdTextString string{text.value.left(CdTextRecord::kMaxBytes), block};
                const bool title = token.value == "TITLE";
                // Text before any TRACK belongs to the album; otherwise it belongs to the latest
                // track.
                CdTextString& target = tracks_.isEmpty() ? (title ? albumTitle_ : albumPerformer_)
                                                         : (title ? tracks_.last().title : tracks_.last().performer);
                // A later language replaces an earlier one's text, but not with nothing.
                if (target.bytes.isEmpty() || (block >= target.block && !string.bytes.isEmpty())) target = string;
                // A CD_TEXT with a TITLE or PERFORMER, even an empty one, is enough for the disc
                // to carry text.
                hasText_ = true;
            }
        }
        failToc(QStringLiteral("CD_TEXT が閉じていません"), at.line);
    }

    // LANGUAGE_MAP { 0 : EN 1 : 105 }: a block of Japanese (code 105) is MS-JIS, others
    // ISO-8859-1, cdrdao's own character set.
    void languageMap() {
        // If the next token is not "{", it is consumed anyway and the map is ignored.
        if (take().value != "{") return;
        QByteArray block;
        for (Token token = take(); token.kind != Token::End && token.value != "}"; token = take()) {
            if (token.value == ":") continue;
            // Tokens alternate between a block number and its language, with the colons skipped.
            if (block.isEmpty()) {
                block = token.value;
                continue;
            }
            japanese_[std::size_t(block.toInt() & 7)] = token.value == "105" || token.value == "JA";
            block.clear();
        }
    }

    CdDisc disc() const {
        if (tracks_.isEmpty()) throw Exception(QStringLiteral("TOCファイルにトラックがありません"));
        CdDisc disc;
        for (qsizetype i = 0; i < tracks_.size(); ++i) {
            const TocTrack& track = tracks_[i];
            // Index 1 lies at lead-in + begin + start, where a start still at -1 counts as 0. For
            // example, begin 0 with PREGAP 00:02:00 gives 150 + 0 + 150 = 300.
            const qint64 start = CdToc::kLeadIn + track.begin + std::max<qint64>(track.start, 0);
            // A track ends where the next one begins, pregap included, and the last one ends at
            // the final position.
            const qint64 end = i + 1 < tracks_.size() ? CdToc::kLeadIn + tracks_[i + 1].begin : CdToc::kLeadIn + position_;
            if (start >= end) failToc(QStringLiteral("トラックに長さがありません"), track.line);
            disc.toc.tracks.append(CdTocTrack{int(i) + 1, int(start), track.data});
        }
        disc.toc.leadOut = int(CdToc::kLeadIn + position_);
        if (hasText_) {
            disc.text.title = albumTitle_;
            disc.text.artist = albumPerformer_;
            // Every track counts, including those without text.
            disc.text.trackCount = int(tracks_.size());
            for (std::size_t b = 0; b < japanese_.size(); ++b)
                disc.text.characterCodes[b] = japanese_[b] ? CdTextRecord::kMsJis : CdTextRecord::kIso8859_1;
            for (qsizetype i = 0; i < tracks_.size(); ++i) {
                disc.text.tracks[std::size_t(i)].title = tracks_[i].title;
                disc.text.tracks[std::size_t(i)].artist = tracks_[i].performer;
            }
        }
        return disc;
    }

    CueFiles& files_;
    Tokens* current_ = nullptr;
    Token pending_;  // a word read ahead while looking for an optional argument
    QList<TocTrack> tracks_;
    qint64 position_ = 0;
    bool hasText_ = false;
    std::array<bool, 8> japanese_{};
    CdTextString albumTitle_;
    CdTextString albumPerformer_;
};

}  // namespace

CdDisc parseCdrdaoToc(const QByteArray& toc, CueFiles& files) { return TocParser(files).parse(toc); }

CdDisc readRippedDisc(const QString& fileName) {
    // The suffix test ignores case, so ".TOC" is also read here.
    if (QFileInfo(fileName).suffix().compare(QLatin1String("toc"), Qt::CaseInsensitive) != 0) return readCueSheet(fileName);
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly)) throw Exception(format(QStringLiteral("%s を読み込めません"), {fileName}));
    // Files over 1 MiB are refused before anything is read.
    if (in.size() > 1024 * 1024) throw Exception(format(QStringLiteral("%s はTOCファイルではありません"), {fileName}));
    // Files that the TOC names are looked up through a FolderCueFiles built from the TOC file's
    // absolute folder.
    FolderCueFiles files(QFileInfo(fileName).absolutePath());
    return parseCdrdaoToc(in.readAll(), files);
}

}  // namespace poremi
