/*
 * Turns a MergeSelection into the view rows a merge print goes through. The range is clipped to
 * the view, and each record's row is appended as many times as its copies field gives; a count of
 * 0 leaves the record out.
 */
#include "merge/merge_selection.h"

#include "base/error.h"
#include "merge/csv_db.h"

#include <algorithm>

namespace poremi {
namespace {

// Copies of one record beyond these are refused rather than composed.
constexpr int kMaxRecordCopies = 9999;

}  // namespace

QList<int> selectedMergeRows(TCsvDB& db, const MergeSelection& selection) {
    const QList<int> all = db.viewRows();
    const int count = int(all.size());
    const int first = std::max(selection.first, 0);
    // A last of −1 means the final record, and a larger last is cut down: with 10 rows and last
    // 20, last becomes 9. An empty view gives last −1, so the loop never runs.
    const int last = selection.last < 0 ? count - 1 : std::min(selection.last, count - 1);
    QList<int> rows;
    for (int position = first; position <= last; ++position) {
        int copies = 1;
        if (selection.copiesField >= 0) {
            // The copies field is read by view position, while the row appended is all[position].
            const QString value = db.recordAt(position).value(selection.copiesField).trimmed();
            bool ok = false;
            copies = value.toInt(&ok);
            if (!ok || copies < 0 || copies > kMaxRecordCopies)
                throw Exception(QStringLiteral("%1件目の部数「%2」が正しくありません").arg(position + 1).arg(value));
        }
        for (int copy = 0; copy < copies; ++copy) rows.append(all[position]);
    }
    return rows;
}

}  // namespace poremi
