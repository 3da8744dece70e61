#include "fuzz/support/untrusted_merge.h"

#include "merge/csv_db.h"

namespace poremi::test {
namespace {

// Every field of every viewed record must read back from its own joined form.
bool everyRecordReadsBack(TCsvDB& db) {
    const CsvDialect dialect = db.data().dialect();
    for (int p = 0; p < db.recordCount(); ++p) {
        const QStringList fields = db.recordAt(p);
        if (splitCsvFields(joinCsvFields(fields, dialect), dialect) != fields)
            return false;
    }
    return true;
}

// The view names distinct rows of the table.
bool viewIsValid(const TCsvDB& db) {
    const QList<int> rows = db.viewRows();
    QList<bool> seen(db.data().rows().size(), false);
    for (const int row : rows) {
        if (row < 0 || row >= seen.size() || seen[row]) return false;
        seen[row] = true;
    }
    return true;
}

}  // namespace

int readUntrustedMergeData(const QByteArray& bytes) {
    // The first byte picks the separator and the header mode, so both meet every input.
    const int seed = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
    const CsvDialect dialect = seed & 1 ? CsvDialect{QLatin1Char('\t')} : CsvDialect{};
    TCsvDB db;
    db.loadBytes(bytes, dialect, seed & 2);
    if (!everyRecordReadsBack(db)) return -1;
    const int records = db.recordCount();
    (void)db.fieldNames();
    db.sortView(seed >> 4, seed & 4);
    db.setHeaderMode(!db.headerMode());
    if (!viewIsValid(db)) return -1;
    db.setHeaderMode(!db.headerMode());
    if (!viewIsValid(db)) return -1;
    (void)db.data().find(seed >> 4, QStringLiteral("x"));
    db.data().sort(seed >> 4);
    if (!everyRecordReadsBack(db)) return -1;
    return records;
}

}  // namespace poremi::test
