/*
 * Writes albums to the album CSV file and reads them back. Export goes album by album through
 * albumCsvBlock and joinLine, which flatten line breaks and quote values that hold commas.
 * AlbumCsvWriter then encodes each block, counts what it had to change, and replaces the target
 * only on commit. Import reads the file whole into lines and splits each line into fields. It
 * hands the fields in file order to AlbumCsvImport, which maps them to items through an
 * AlbumCsvMapping and gathers tracks into albums until finish.
 */
#include "music/album_csv.h"

#include "base/error.h"
#include "base/format.h"
#include "base/save_file.h"
#include "base/text_codec.h"
#include "base/text_file_encoding.h"
#include "music/album_info.h"

#include <QtCore/QFile>
#include <algorithm>
#include <utility>

namespace poremi {

const QString kAlbumCsvAlbumMarker = QStringLiteral("アルバム");

namespace {

const QString kCreateFailed = QStringLiteral("ファイルの作成に失敗しました");
const QString kReadFailed = QStringLiteral("ファイルの読み込みに失敗しました");
const QString kWriteFailed = QStringLiteral("ファイル「%s」に書き込めませんでした");
const QString kFieldMissing = QStringLiteral("%d行目に項目%dがありません");

// A file larger than this is no album list; reading it whole would only exhaust memory.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

// The number column's header is empty, so an exported header line starts with an empty field.
// albumCsvItemName still gives "No." where an item is named elsewhere.
QString headerName(AlbumCsvItem item) { return item == AlbumCsvItem::Number ? QString() : albumCsvItemName(item); }

// A line of the file cannot hold a line break; it is written as a blank.
QString oneLine(const QString& value, int& valuesWithLineBreaks) {
    // Only values that hold CR or LF are copied and counted. CR LF is replaced first, so the pair
    // becomes one blank rather than two.
    if (!value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n'))) return value;
    ++valuesWithLineBreaks;
    QString line = value;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QString joinLine(const std::array<QString, kAlbumCsvItemCount>& values, const AlbumCsvLayout& layout,
                 int& valuesWithLineBreaks) {
    QString line;
    bool first = true;
    for (const AlbumCsvColumn& column : layout.columns) {
        // Excluded columns leave no empty field. The column's item, not its position, picks the
        // value, so columns can be written in any order.
        if (!column.included) continue;
        if (!first) line += QLatin1Char(',');
        first = false;
        const QString value = oneLine(values[std::size_t(column.item)], valuesWithLineBreaks);
        // Only the comma triggers quoting, and quotes inside a value are kept as they are. The
        // reader's splitting rule is built to find the same field again.
        line += value.contains(QLatin1Char(',')) ? QLatin1Char('"') + value + QLatin1Char('"') : value;
    }
    return line;
}

}  // namespace

QString albumCsvItemName(AlbumCsvItem item) {
    switch (item) {
    case AlbumCsvItem::Number: return QStringLiteral("No.");
    case AlbumCsvItem::Title: return QStringLiteral("タイトル");
    case AlbumCsvItem::Time: return QStringLiteral("時間");
    case AlbumCsvItem::Artist: return QStringLiteral("アーティスト");
    case AlbumCsvItem::Album: return QStringLiteral("アルバム");
    }
    return {};
}

bool AlbumCsvLayout::anyColumnIncluded() const {
    return std::any_of(columns.begin(), columns.end(), [](const AlbumCsvColumn& c) { return c.included; });
}

AlbumCsvBlock albumCsvBlock(const TAlbumInfo& album, const AlbumCsvLayout& layout) {
    AlbumCsvBlock block;
    if (layout.headerLine) {
        std::array<QString, kAlbumCsvItemCount> header;
        // The header row is indexed by item like the value rows, so it goes through the same
        // column selection and order.
        for (int i = 0; i < kAlbumCsvItemCount; ++i) header[std::size_t(i)] = headerName(AlbumCsvItem(i));
        block.lines.append(joinLine(header, layout, block.valuesWithLineBreaks));
    }
    if (layout.albumLine)
        block.lines.append(joinLine({kAlbumCsvAlbumMarker, album.title(), QString(), album.artist(), QString()}, layout,
                                    block.valuesWithLineBreaks));
    for (qsizetype i = 0; i < album.tracks().count(); ++i) {
        const TTrackInfo& track = album.tracks()[i];
        // Values are listed in enum order (Number, Title, Time, Artist, Album) because joinLine
        // indexes them by the item's value.
        block.lines.append(joinLine({QString::number(i + 1), track.title(), track.time(), track.artist(), track.album()},
                                    layout, block.valuesWithLineBreaks));
    }
    return block;
}

// ---- writing

QStringList albumCsvExportNotes(const AlbumCsvExportResult& result) {
    QStringList notes;
    // Each count gives one note, and a zero count gives none.
    if (result.valuesWithLineBreaks > 0)
        notes << format(QStringLiteral("改行を含む%d個の値は、改行を空白にして出力しました"), {result.valuesWithLineBreaks});
    if (result.valuesNotInCp932 > 0)
        notes << format(QStringLiteral("シフトJISで表せない文字を含む%d行は、その文字を「?」にして出力しました"),
                        {result.valuesNotInCp932});
    return notes;
}

struct AlbumCsvWriter::File {
    SaveFile file;
};

AlbumCsvWriter::AlbumCsvWriter(const QString& fileName, const AlbumCsvLayout& layout, AlbumCsvEncoding encoding)
    : file_(std::make_unique<File>()), layout_(layout), encoding_(encoding) {
    file_->file.setFileName(fileName);
    // When the file cannot be opened, the constructor throws and no writer exists.
    if (!file_->file.open(QIODevice::WriteOnly)) throw Exception(kCreateFailed);
}

AlbumCsvWriter::~AlbumCsvWriter() = default;

void AlbumCsvWriter::write(const TAlbumInfo& album) {
    const AlbumCsvBlock block = albumCsvBlock(album, layout_);
    // Line-break counts add up over every album written.
    result_.valuesWithLineBreaks += block.valuesWithLineBreaks;
    QByteArray bytes;
    for (const QString& line : block.lines) {
        if (encoding_ == AlbumCsvEncoding::Utf8) {
            bytes += line.toUtf8();
        } else {
            bool lossless = true;
            bytes += cp932::encode(line, &lossless);
            // One increment per line that lost a character, however many characters it lost; the
            // note speaks of lines for this reason.
            if (!lossless) ++result_.valuesNotInCp932;
        }
        bytes += "\r\n";
    }
    // The block is written in one call. A short write throws before albums is counted, so result_
    // only counts albums whose bytes all went out.
    if (file_->file.write(bytes) != bytes.size())
        throw Exception(format(kWriteFailed, {file_->file.fileName()}));
    ++result_.albums;
}

AlbumCsvExportResult AlbumCsvWriter::commit() {
    // When commit fails, no result is returned, so the counts of a failed export never reach the
    // caller.
    if (!file_->file.commit()) throw Exception(format(kWriteFailed, {file_->file.fileName()}));
    return result_;
}

// ---- reading

QStringList albumCsvLines(const QByteArray& bytes) {
    const QString text = decodeTextFile(bytes).text;
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines.append(text.mid(start, i - start));
        // CR LF ends one line: the LF is skipped so it does not add an empty line. A lone CR or LF
        // ends a line too. "a\r\nb\n" gives "a" and "b"; "a\n\nb" gives "a", "" and "b".
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    // A last line without a break is kept, and a trailing break adds no empty line after it.
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

QStringList readAlbumCsvLines(const QString& fileName) {
    QFile file(fileName);
    // The size is checked before reading, and the read takes one byte more than the limit. A file
    // that grows in the meantime is therefore still refused rather than read whole.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) throw Exception(kReadFailed);
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxFileBytes) throw Exception(kReadFailed);
    return albumCsvLines(bytes);
}

QStringList splitAlbumCsvLine(const QString& line) {
    QStringList fields;
    QString field;
    bool quoting = false;
    // A quote opens quoting only when another one follows somewhere later in the line.
    const qsizetype lastQuote = line.lastIndexOf(QLatin1Char('"'));
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char(',') && !quoting) {
            fields.append(field);
            field.clear();
            continue;
        }
        // In ab,"c,d",e the quote at position 3 comes before the last quote, so the inner comma
        // stays and the fields are ab, "c,d" and e. In a"b,c the only quote is the last one, so it
        // opens nothing and the comma splits.
        if (c == QLatin1Char('"') && (quoting || i < lastQuote)) quoting = !quoting;
        field += c;
    }
    fields.append(field);
    return fields;
}

QStringList albumCsvFields(const QString& line) {
    QStringList fields = splitAlbumCsvLine(line);
    for (QString& field : fields)
        if (field.size() > 1 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
            field = field.mid(1, field.size() - 2);
    return fields;
}

bool AlbumCsvMapping::anyMapped() const {
    return std::any_of(fields.begin(), fields.end(), [](int field) { return field >= 0; });
}

int AlbumCsvMapping::itemOfField(int field) const {
    const auto found = std::find(fields.begin(), fields.end(), field);
    // Gives the first item mapped to the field. A negative field never matches, even though
    // unmapped items hold −1.
    return field >= 0 && found != fields.end() ? int(found - fields.begin()) : -1;
}

// ---- importing

AlbumCsvImport::AlbumCsvImport(const AlbumCsvMapping& mapping)
    : mapping_(mapping), album_(std::make_unique<TAlbumInfo>()) {}

AlbumCsvImport::~AlbumCsvImport() = default;

QString AlbumCsvImport::field(const QStringList& fields, AlbumCsvItem item, int lineNumber) const {
    const int index = mapping_.fieldOf(item);
    if (index < 0) return {};
    // A mapped field beyond the line's end is an error, not an empty value. The message gives the
    // line number and the field counted from 1.
    if (index >= fields.size()) throw Exception(format(kFieldMissing, {lineNumber, index + 1}));
    return fields[index];
}

// Every field a header name, and each mapped item's field the name of that item: a header line
// of an export, which would otherwise become a track named after the columns.
bool AlbumCsvImport::isHeaderLine(const QStringList& fields) const {
    bool namesAnItem = false;
    for (int i = 0; i < kAlbumCsvItemCount; ++i) {
        const int index = mapping_.fields[std::size_t(i)];
        if (index < 0) continue;
        // Each mapped item's field must hold exactly that item's own header name, in the same
        // position the mapping uses.
        if (index >= fields.size() || fields[index] != headerName(AlbumCsvItem(i))) return false;
        if (AlbumCsvItem(i) != AlbumCsvItem::Number) namesAnItem = true;
    }
    // Requiring a non-number item keeps a mapping that uses only the number column, whose header
    // is empty, from treating every line with an empty first field as a header.
    if (!namesAnItem) return false;
    for (const QString& field : fields) {
        bool isName = false;
        // The number header is empty, so empty fields also count as header names here.
        for (int i = 0; i < kAlbumCsvItemCount; ++i) isName = isName || field == headerName(AlbumCsvItem(i));
        if (!isName) return false;
    }
    return true;
}

void AlbumCsvImport::readLine(const QString& line, int lineNumber) {
    const QStringList fields = albumCsvFields(line);
    // The marker is only looked for when the number column is mapped. Without that mapping, every
    // non-header line is a track of a single album.
    if (mapping_.isMapped(AlbumCsvItem::Number) && field(fields, AlbumCsvItem::Number, lineNumber) == kAlbumCsvAlbumMarker) {
        // Tracks read before this line are finished as an album. On the very first line, the album
        // under construction is still empty and takes this title and artist itself.
        if (!nothingRead_) finishAlbum();
        album_->setTitle(field(fields, AlbumCsvItem::Title, lineNumber));
        album_->setArtist(field(fields, AlbumCsvItem::Artist, lineNumber));
    } else {
        // A skipped header returns before nothingRead_ is cleared, so a file that holds only a
        // header yields no album.
        if (isHeaderLine(fields)) return;
        // All four fields are fetched before the track is added, so a missing field throws without
        // leaving a half-filled track behind.
        const QString title = field(fields, AlbumCsvItem::Title, lineNumber);
        const QString time = field(fields, AlbumCsvItem::Time, lineNumber);
        const QString artist = field(fields, AlbumCsvItem::Artist, lineNumber);
        const QString album = field(fields, AlbumCsvItem::Album, lineNumber);
        TTrackInfo& track = album_->tracks().add();
        track.setTitle(title);
        track.setTime(time);
        track.setArtist(artist);
        track.setAlbum(album);
    }
    nothingRead_ = false;
}

void AlbumCsvImport::finishAlbum() {
    // The finished album moves into finished_, and album_ is at once a fresh empty album for the
    // lines that follow.
    finished_.push_back(std::exchange(album_, std::make_unique<TAlbumInfo>()));
}

void AlbumCsvImport::finish() {
    // Calling finish again, or with nothing read, adds no album. After finish, the next line
    // starts a new album.
    if (nothingRead_) return;
    finishAlbum();
    nothingRead_ = true;
}

QList<const TAlbumInfo*> AlbumCsvImport::albums() const {
    QList<const TAlbumInfo*> albums;
    // The pointers stay owned by finished_ and are valid only while this import lives.
    for (const auto& album : finished_) albums.append(album.get());
    return albums;
}

}  // namespace poremi
