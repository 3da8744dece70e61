/*
 * Reads an M3U playlist into three parallel lists of paths, titles and length texts. read checks
 * the file, decodes it and hands the text to readLines, which keeps one pending entry. finishEntry
 * commits that entry when a new path or "#EXTINF" line starts, or when the text ends. It resolves
 * the entry's path, and takes the title and length from the "#EXTINF" line, or else from the
 * file's own tags.
 */
#include "music/tags/m3u_file_info.h"

#include "base/text_codec.h"
#include "music/tags/mp3_file_info.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>
#include <QtCore/QUrl>
#include <filesystem>

namespace poremi {
namespace {

constexpr qsizetype kMaxTitleLength = 255;

bool isExtendedInformation(const QString& line) {
    // The match ignores case, so "#extinf:245,Title" counts.
    return line.startsWith(u'#') && line.mid(1, 6).compare(QLatin1String("EXTINF"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString TM3UFileInfo::decode(const QByteArray& bytes, bool utf8Only) {
    QByteArray text = bytes;
    // NUL bytes become blanks before decoding, so none end up in the text.
    text.replace('\0', ' ');
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(text);
    // An ".m3u8" keeps its UTF-8 reading even with invalid bytes; other files fall back to CP932.
    if (!utf8Only && utf8.hasError()) decoded = cp932::decode(text);
    // A leading byte order mark is dropped.
    if (decoded.startsWith(QChar(0xFEFF))) decoded.remove(0, 1);
    return decoded;
}

bool TM3UFileInfo::read() {
    paths_.clear();
    titles_.clear();
    lengths_.clear();
    // Pipes and devices could block or never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(QFile::encodeName(fileName_).toStdString(), error)) return false;
    QFile in(fileName_);
    if (in.size() > kMaxFileSize || !in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.read(kMaxFileSize + 1);
    // Reading one byte more than the limit catches a file that grew past it after its size was
    // checked.
    if (in.error() != QFileDevice::NoError || bytes.size() > kMaxFileSize) return false;
    readLines(decode(bytes, fileName_.endsWith(QLatin1String(".m3u8"), Qt::CaseInsensitive)));
    return count() > 0;
}

void TM3UFileInfo::readLines(const QString& text) {
    static const QRegularExpression lineEnds(QStringLiteral("\\r\\n|\\r|\\n"));
    // CRLF, CR and LF all end a line.
    for (const QString& line : text.split(lineEnds)) {
        if (line.trimmed().isEmpty()) continue;
        if (isExtendedInformation(line)) {
            finishEntry();
            // mid(8) skips "#EXTINF:"; "#EXTINF:245,A - T" gives length "245" and title "A - T". A
            // line without a comma sets nothing pending.
            const QString rest = line.mid(8);
            const qsizetype comma = rest.indexOf(u',');
            if (comma >= 0) {
                pendingLength_ = rest.left(comma).trimmed();
                pendingTitle_ = rest.mid(comma + 1).left(kMaxTitleLength);
                titlePending_ = true;
            }
        } else if (!line.startsWith(u'#')) {
            finishEntry();
            // Comment lines other than "#EXTINF" are ignored.
            pendingPath_ = line.trimmed();
        }
    }
    // Commits the last entry, which no following line closed.
    finishEntry();
}

// Without a pending path nothing happens: an "#EXTINF" line's title waits for its path.
void TM3UFileInfo::finishEntry() {
    if (pendingPath_.isEmpty()) return;
    const QString path = resolved(pendingPath_);
    paths_ += path;
    if (titlePending_) {
        titles_ += pendingTitle_;
        lengths_ += pendingLength_;
    } else {
        // With no "#EXTINF" for this path, the title and duration in seconds come from the file's
        // own tags.
        TMP3FileInfo file;
        file.setFileName(path);
        if (file.read()) {
            titles_ += file.title();
            lengths_ += QString::number(file.duration());
        }
    }
    while (titles_.size() < paths_.size()) titles_ += QString();
    while (lengths_.size() < paths_.size()) lengths_ += QString();
    pendingPath_.clear();
    pendingTitle_.clear();
    pendingLength_.clear();
    titlePending_ = false;
}

// A "file:" address is a local file; a relative path is relative to the playlist's own folder;
// Windows players wrote "\" between folder names.
QString TM3UFileInfo::resolved(const QString& entry) const {
    if (entry.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) return QUrl(entry).toLocalFile();
    const QDir folder = QFileInfo(fileName_).absoluteDir();
    const QString asWritten = folder.absoluteFilePath(entry);
    // A path with backslashes is first tried as written, and only when that does not exist with
    // slashes.
    if (!entry.contains(u'\\') || QFileInfo::exists(asWritten)) return asWritten;
    return folder.absoluteFilePath(QString(entry).replace(u'\\', u'/'));
}

// Entries count from 1; QStringList::value gives an empty text outside the range.
QString TM3UFileInfo::path(int i) const { return paths_.value(i - 1); }
QString TM3UFileInfo::title(int i) const { return titles_.value(i - 1); }
QString TM3UFileInfo::lengthText(int i) const { return lengths_.value(i - 1); }

int TM3UFileInfo::length(int i) const {
    bool ok = false;
    const int seconds = lengthText(i).toInt(&ok);
    return ok ? seconds : 0;
}

}  // namespace poremi
