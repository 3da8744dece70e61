/*
 * Holds a table as one raw text line per row and parses a row only when asked. A single shared
 * TCSVStringList is the current record: record() fills it and remembers its row, and its changed
 * callback writes every edit straight back into that row. currentRow_ is therefore set to -1
 * around any refill that is not an edit. The header is a second TCSVStringList, which takes the
 * first row or gives it back as the header mode changes. Sorting and finding go through compare,
 * which falls back to a case-sensitive comparison when no function is set.
 */
#include "merge/csv_data.h"

#include "merge/quick_sort.h"

#include <utility>

namespace poremi {

void TCSVStringList::set(int i, const QString& value) {
    if (i < 0) return;
    while (count() <= i) fields_.append(QString());
    fields_[i] = value;
    notify();
}

void TCSVStringList::setFields(const QStringList& fields) {
    fields_ = fields;
    notify();
}

void TCSVStringList::setLine(QStringView line, CsvDialect dialect) { setFields(splitCsvFields(line, dialect)); }

TCSVData::TCSVData(CsvDialect dialect) : dialect_(dialect) {
    // Editing the current record writes it back into its row at once.
    current_.changed = [this]() {
        // A current row of -1, or one past the end after the rows shrank, means the record is tied
        // to no row, so nothing is written.
        if (currentRow_ < 0 || currentRow_ >= rows_.size()) return;
        rows_[currentRow_] = current_.line(dialect_);
        modified_ = true;
    };
    header_.changed = [this]() { modified_ = true; };
}

void TCSVData::checkRow(int i) const {
    if (i < 0 || i >= rows_.size()) throw ECSVDataBase(QStringLiteral("Out Of Index"));
}

void TCSVData::assignRows(const QStringList& rows) {
    rows_ = rows;
    currentRow_ = -1;
    modified_ = true;
}

TCSVStringList& TCSVData::record(int i) {
    checkRow(i);
    currentRow_ = -1;  // parsing is not an edit
    current_.setLine(rows_[i], dialect_);
    // Only from here on do edits write back into row i.
    currentRow_ = i;
    return current_;
}

QStringList TCSVData::fieldsOf(int i) const {
    checkRow(i);
    return splitCsvFields(rows_[i], dialect_);
}

void TCSVData::setRecord(int i, const QStringList& fields) {
    checkRow(i);
    rows_[i] = joinCsvFields(fields, dialect_);
    if (i == currentRow_) {
        // Cleared so that refilling the current record does not write row i a second time; the row
        // already holds the joined fields.
        currentRow_ = -1;
        current_.setFields(fields);
        currentRow_ = i;
    }
    modified_ = true;
}

bool TCSVData::setHeaderMode(bool on) {
    if (on == headerMode_) return false;
    headerMode_ = on;
    currentRow_ = -1;
    // Header mode on an empty table moves nothing but still stays on; hasHeaderRow_ stays false,
    // so switching off later puts back no row.
    if (on && !rows_.isEmpty()) {
        header_.setLine(rows_.takeFirst(), dialect_);
        hasHeaderRow_ = true;
        return true;
    }
    if (!on && hasHeaderRow_) {
        rows_.prepend(header_.line(dialect_));
        header_.clear();
        hasHeaderRow_ = false;
        return true;
    }
    return false;
}

QString TCSVData::saveToText() {
    QString text;
    const QLatin1String lineEnd("\r\n");
    if (headerMode_ && hasHeaderRow_) text += header_.line(dialect_) + lineEnd;
    for (const QString& row : std::as_const(rows_)) text += row + lineEnd;
    modified_ = false;
    return text;
}

void TCSVData::loadFromText(QStringView text) {
    rows_ = csvRecords(text, dialect_);
    currentRow_ = -1;
    // A single line stays a record even in header mode. hasHeaderRow_ then stays false, so
    // saveToText writes no header line.
    hasHeaderRow_ = headerMode_ && rows_.size() > 1;
    if (hasHeaderRow_) {
        header_.setLine(rows_.takeFirst(), dialect_);
    } else {
        header_.clear();
    }
    modified_ = false;
}

int TCSVData::maxFieldCount() const {
    int most = headerMode_ ? header_.count() : 0;
    for (const QString& row : rows_) most = std::max(most, int(splitCsvFields(row, dialect_).size()));
    return most;
}

void TCSVData::clear() {
    rows_.clear();
    currentRow_ = -1;
    header_.clear();
    hasHeaderRow_ = false;
    modified_ = false;
}

int TCSVData::compare(const QString& a, const QString& b) const {
    return compare_ ? compare_(a, b) : QString::compare(a, b, Qt::CaseSensitive);
}

void TCSVData::sort(int column) {
    if (rows_.size() < 2) return;
    QStringList keys;
    keys.reserve(rows_.size());
    // Keys are parsed once, before sorting. A row with fewer fields than column sorts with an
    // empty key.
    for (const QString& row : std::as_const(rows_)) keys.append(splitCsvFields(row, dialect_).value(column));
    quickSortPositions(
        0, int(rows_.size()) - 1, [&keys](int p) { return keys[p]; },
        [&](int p, const QString& pivot) { return compare(keys[p], pivot); },
        [&](int a, int b) {
            // Keys and rows are swapped together, so key p always belongs to row p.
            keys.swapItemsAt(a, b);
            rows_.swapItemsAt(a, b);
        });
    // After reordering, the old current row index may point at another row.
    currentRow_ = -1;
    modified_ = true;
}

int TCSVData::find(int column, const QString& value) const {
    if (column < 0) throw ECSVDataBase(QStringLiteral("Out Of Index in Find"));
    for (int i = 0; i < rows_.size(); ++i)
        if (compare(splitCsvFields(rows_[i], dialect_).value(column), value) == 0) return i;
    return -1;
}

}  // namespace poremi
