/*
 * Ties the table and its view together. Loading decodes the file's bytes, fills the table, views
 * every row and names the fields by number. Each load runs clear first, so a failed read leaves an
 * empty database. Switching header mode renumbers the view's remembered rows. Sorting installs a
 * comparison for that one sort only.
 */
#include "merge/csv_db.h"

#include "merge/search_key.h"
#include "render/text/char_conversion.h"

#include <QtCore/QFile>

namespace poremi {

TCsvDB::TCsvDB() : access_(data_) {}

void TCsvDB::load(const QString& fileName, bool headerMode) {
    clear();
    QFile file(fileName);
    const QString cannotOpen = QStringLiteral("「%1」を開けません").arg(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw Exception(cannotOpen);
    if (file.size() > kMaxFileBytes)
        throw Exception(QStringLiteral("「%1」は大きすぎて読み込めません").arg(fileName));
    const QByteArray bytes = file.readAll();
    // A read error after a successful open is reported with the same message as a failed open.
    if (file.error() != QFileDevice::NoError) throw Exception(cannotOpen);
    loadBytes(bytes, CsvDialect::forFileName(fileName), headerMode);
    fileName_ = fileName;
}

void TCsvDB::loadBytes(const QByteArray& bytes, CsvDialect dialect, bool headerMode) {
    clear();
    DecodedTextFile decoded = decodeTextFile(bytes);
    encoding_ = decoded.encoding;
    data_.setDialect(dialect);
    // Header mode is set before the text is loaded, so that loadFromText takes the first line as
    // the header.
    data_.setHeaderMode(headerMode);
    data_.loadFromText(decoded.text);
    access_.rebuild();
    const int fields = data_.maxFieldCount();
    // The names are counted from the widest row, header included, at load time; fieldNames uses
    // them only outside header mode.
    for (int i = 1; i <= fields; ++i) defaultNames_.append(QStringLiteral("項目%1").arg(i));
    loaded_ = true;
}

void TCsvDB::clear() {
    data_.setHeaderMode(false);
    data_.clear();
    access_.clear();
    defaultNames_.clear();
    fileName_.clear();
    loaded_ = false;
}

QStringList TCsvDB::fieldNames() const {
    return data_.headerMode() ? data_.header().fields() : defaultNames_;
}

void TCsvDB::setHeaderMode(bool on) {
    if (on == data_.headerMode()) return;
    const QList<int> remembered = access_.rows();
    // The view is left as it was when no row moved, for example when switching on with no rows.
    if (!data_.setHeaderMode(on)) return;
    access_.clear();
    // Switching off puts the header back as row 0, which becomes view position 0, and every
    // remembered row moves down by one: a view of 0 and 2 becomes 0, 1 and 3.
    if (!on) access_.add(0);
    // Switching on turns row 0 into the header, so it drops out, and the other rows move up by
    // one: a view of 0, 1 and 3 becomes 0 and 2.
    for (const int row : remembered) {
        if (!on) access_.add(row + 1);
        else if (row > 0) access_.add(row - 1);
    }
}

void TCsvDB::sortView(int column, bool descending) {
    const int sign = descending ? -1 : 1;
    access_.setCompare([column, sign](const QStringList& a, const QStringList& b) {
        const QString rawA = a.value(column);
        const QString rawB = b.value(column);
        // A field missing from a record compares as an empty text.
        const int normalized = compareIgnoringCase(searchKey(rawA), searchKey(rawB));
        if (normalized != 0) return sign * normalized;
        // Texts the locale holds equal (hiragana and katakana) still get one order.
        const int raw = compareIgnoringCase(rawA, rawB);
        return sign * (raw != 0 ? raw : QString::compare(rawA, rawB));
    });
    access_.sortView();
    // Cleared so the closure over column and sign does not outlive this sort.
    access_.setCompare({});
}

}  // namespace poremi
