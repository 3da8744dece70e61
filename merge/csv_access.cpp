/*
 * Maps view positions to table rows through a TIntArray. The view is rebuilt from the table
 * through an optional filter, or set from a given row list. Sorting swaps row numbers in the view
 * only, and reads each row with fieldsOf, so the table's shared current record is left alone.
 */
#include "merge/csv_access.h"

#include "merge/csv_data.h"
#include "merge/quick_sort.h"

namespace poremi {

int TCSVAccess::rowOf(int position) const {
    if (position < 0 || position >= view_.count()) throw ECSVAccess(QStringLiteral("Out Of Index"));
    return view_.item(position);
}

TCSVStringList& TCSVAccess::recordAt(int position) { return data_.record(rowOf(position)); }

int TCSVAccess::add(int row) {
    const int position = view_.count();
    // Writing one past the end grows the view by one element.
    view_.setItem(position, row);
    return position;
}

void TCSVAccess::rebuild() {
    view_.clear();
    const int rows = int(data_.rows().size());
    for (int row = 0; row < rows; ++row)
        if (!filter_ || filter_(data_.fieldsOf(row))) add(row);
}

QList<int> TCSVAccess::rows() const {
    QList<int> rows;
    rows.reserve(view_.count());
    for (int p = 0; p < view_.count(); ++p) rows.append(view_.item(p));
    return rows;
}

void TCSVAccess::setRows(const QList<int>& rows) {
    view_.clear();
    for (const int row : rows) add(row);
}

void TCSVAccess::sortView() {
    if (!compare_ || view_.count() < 2) return;
    // Each comparison parses the row again: positions are compared by their fields, not by any
    // cached key.
    const auto fields = [this](int p) { return data_.fieldsOf(view_.item(p)); };
    quickSortPositions(
        0, view_.count() - 1, fields,
        [&](int p, const QStringList& pivot) { return compare_(fields(p), pivot); },
        [this](int a, int b) {
            // Only the row numbers at the two positions trade places; the table's rows stay where
            // they are.
            const qint32 row = view_.item(a);
            view_.setItem(a, view_.item(b));
            view_.setItem(b, row);
        });
}

}  // namespace poremi
