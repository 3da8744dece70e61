#pragma once
// The album CSV file: for each album an optional header line, an optional album line (marked
// "アルバム") and one line per track, with the chosen columns in the chosen order. Lines end with
// CR LF; a value holding a "," is put in double quotes, and quotes inside are written unchanged,
// so that files of earlier versions read back the same. It has its own splitting rule and is not
// the merge data CSV.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace poremi {

class TAlbumInfo;

// The five columns of the file, which are also the five items an import fills.
enum class AlbumCsvItem { Number = 0, Title = 1, Time = 2, Artist = 3, Album = 4 };
inline constexpr int kAlbumCsvItemCount = 5;

// "No.", "タイトル", "時間", "アーティスト", "アルバム": how the dialogs name an item.
QString albumCsvItemName(AlbumCsvItem item);
// The album line's marker in the number column: "アルバム".
extern const QString kAlbumCsvAlbumMarker;

struct AlbumCsvColumn {
    AlbumCsvItem item = AlbumCsvItem::Number;
    bool included = true;
};

struct AlbumCsvLayout {
    // Every column, in the order they are written.
    QList<AlbumCsvColumn> columns{{AlbumCsvItem::Number}, {AlbumCsvItem::Title}, {AlbumCsvItem::Time},
                                  {AlbumCsvItem::Artist}, {AlbumCsvItem::Album}};
    bool headerLine = true;
    bool albumLine = true;

    bool anyColumnIncluded() const;
};

struct AlbumCsvBlock {
    QStringList lines;
    // Values whose line breaks were written as blanks: a line of the file cannot hold them.
    int valuesWithLineBreaks = 0;
};

// The lines one album gives, as they are written.
AlbumCsvBlock albumCsvBlock(const TAlbumInfo& album, const AlbumCsvLayout& layout);

enum class AlbumCsvEncoding { Cp932, Utf8 };

struct AlbumCsvExportResult {
    int albums = 0;
    int valuesWithLineBreaks = 0;
    int valuesNotInCp932 = 0;  // written with "?" in their place
};

// What the user should know about a finished export: values whose line breaks became blanks,
// lines whose characters CP932 cannot hold. Empty when there is nothing to tell.
QStringList albumCsvExportNotes(const AlbumCsvExportResult& result);

// Writes album blocks to a file that replaces fileName only on commit; dropped without commit,
// it leaves the old file as it was.
class AlbumCsvWriter {
public:
    // Throws "ファイルの作成に失敗しました" when the file cannot be made.
    AlbumCsvWriter(const QString& fileName, const AlbumCsvLayout& layout, AlbumCsvEncoding encoding);
    ~AlbumCsvWriter();
    AlbumCsvWriter(const AlbumCsvWriter&) = delete;
    AlbumCsvWriter& operator=(const AlbumCsvWriter&) = delete;

    void write(const TAlbumInfo& album);
    // Throws the writing error; the old file is then untouched.
    AlbumCsvExportResult commit();

private:
    struct File;
    std::unique_ptr<File> file_;
    AlbumCsvLayout layout_;
    AlbumCsvEncoding encoding_;
    AlbumCsvExportResult result_;
};

// The lines of a file read whole: UTF-8 with a byte-order mark or when the bytes are valid UTF-8,
// CP932 otherwise; lines end with CR LF, LF or CR. Throws "ファイルの読み込みに失敗しました".
QStringList readAlbumCsvLines(const QString& fileName);
QStringList albumCsvLines(const QByteArray& bytes);

// The fields of a line, quotes kept; a line has at least one field.
QStringList splitAlbumCsvLine(const QString& line);
// The same with the enclosing quotes of each field removed.
QStringList albumCsvFields(const QString& line);

// For each item, the 0-based source field that fills it, or -1.
struct AlbumCsvMapping {
    std::array<int, kAlbumCsvItemCount> fields{-1, -1, -1, -1, -1};

    int fieldOf(AlbumCsvItem item) const { return fields[std::size_t(item)]; }
    bool isMapped(AlbumCsvItem item) const { return fieldOf(item) >= 0; }
    bool anyMapped() const;
    // The item a source field fills, or -1.
    int itemOfField(int field) const;
};

// Builds albums from lines in file order. A line whose mapped number field is "アルバム" starts
// a new album; a line that is nothing but the header names is passed over; any other line is a
// track.
class AlbumCsvImport {
public:
    explicit AlbumCsvImport(const AlbumCsvMapping& mapping);
    ~AlbumCsvImport();

    // Throws when the line lacks a mapped field; the albums finished before stay.
    void readLine(const QString& line, int lineNumber);
    // Finishes the album under construction, when anything was read into it.
    void finish();
    // The finished albums, in file order.
    QList<const TAlbumInfo*> albums() const;

private:
    QString field(const QStringList& fields, AlbumCsvItem item, int lineNumber) const;
    bool isHeaderLine(const QStringList& fields) const;
    void finishAlbum();

    AlbumCsvMapping mapping_;
    std::vector<std::unique_ptr<TAlbumInfo>> finished_;
    std::unique_ptr<TAlbumInfo> album_;
    bool nothingRead_ = true;
};

}  // namespace poremi
