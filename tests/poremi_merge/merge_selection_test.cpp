// The records a merge print takes: a range of the view, each as often as its copies field says.

#include "base/error.h"
#include "merge/csv_db.h"
#include "merge/merge_selection.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

TEST(MergeSelection, TakesTheRangeInViewOrderWithTheCopiesOfEachRecord) {
    TCsvDB db;
    db.loadBytes("a,1\r\nb,2\r\nc,0\r\nd, 3 \r\n", {});
    db.setViewRows({3, 2, 1, 0});  // d, c, b, a
    const struct {
        MergeSelection selection;
        QList<int> rows;
    } cases[] = {
        {{}, {3, 2, 1, 0}},
        {{1, 2, -1}, {2, 1}},
        {{2, -1, -1}, {1, 0}},
        {{0, -1, 1}, {3, 3, 3, 1, 1, 0}},  // c has no copies, d's are trimmed
        {{2, 99, 1}, {1, 1, 0}},           // a range beyond the records is cut to them
        {{5, -1, -1}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(selectedMergeRows(db, c.selection), c.rows)
            << c.selection.first << "-" << c.selection.last << " copies " << c.selection.copiesField;
}

TEST(MergeSelection, RefusesCopiesThatAreNoCount) {
    for (const char* copies : {"x", "-1", "10000", ""}) {
        TCsvDB db;
        db.loadBytes(QByteArray("a,1\r\nb,") + copies + "\r\n", {});
        try {
            selectedMergeRows(db, {0, -1, 1});
            ADD_FAILURE() << "accepted " << copies;
        } catch (const Exception& error) {
            EXPECT_EQ(error.message(), QStringLiteral("2件目の部数「%1」が正しくありません").arg(QLatin1String(copies)));
        }
    }
}

}  // namespace
}  // namespace poremi
