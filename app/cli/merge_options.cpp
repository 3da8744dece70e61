/*
 * Handles the merge options shared by the printing commands. MergeOptions::take collects --merge,
 * --header, --records and --copies-column during argument parsing, and check rejects the last
 * three without --merge. prepareMergeData loads the CSV and sets the view rows from the record
 * range and copies column. planMergeSheets then sets the sheet count from the records and the
 * faces printed. reportMergeFailures prints what the MergeRun recorded.
 */
#include "app/cli/merge_options.h"

#include "app/cli/print_document.h"
#include "base/error.h"
#include "merge/csv_db.h"
#include "merge/merge_run.h"
#include "merge/merge_selection.h"
#include "print/print_site.h"

#include <QtCore/QTextStream>

namespace poremi {
namespace {

// Sheets beyond these are refused rather than composed.
constexpr int kMaxMergeSheets = 100000;

const QString kRecordsOption = QStringLiteral("--records");
const QString kCopiesColumnOption = QStringLiteral("--copies-column");

// The view positions (from 0) the --records value names.
std::pair<int, int> recordRange(const QString& value, int count) {
    const QStringList ends = value.split(QLatin1Char('-'));
    // More than one dash, or a file with no records, is rejected.
    if (ends.size() > 2 || count == 0) badOption(kRecordsOption);
    const int first = integerOption(kRecordsOption, ends[0], 1, count);
    int last = first;
    // The end must lie between the start and the record count.
    if (ends.size() == 2) last = ends[1].trimmed().isEmpty() ? count : integerOption(kRecordsOption, ends[1], first, count);
    return {first - 1, last - 1};
}

int copiesColumn(const TCsvDB& db, const QString& name) {
    // indexOf gives -1 for a missing field name.
    const int column = int(db.fieldNames().indexOf(name));
    if (column < 0) throw Exception(QStringLiteral("部数の項目「%1」がありません").arg(name));
    return column;
}

}  // namespace

bool MergeOptions::take(const QStringList& arguments, qsizetype& index) {
    const QString& argument = arguments.at(index);
    if (argument == QLatin1String("--merge")) {
        file = optionValue(arguments, index);
    } else if (argument == QLatin1String("--header")) {
        header = true;
    } else if (argument == kRecordsOption) {
        records = optionValue(arguments, index);
    } else if (argument == kCopiesColumnOption) {
        copiesColumn = optionValue(arguments, index);
    } else {
        // Returning false lets the caller try its own options.
        return false;
    }
    return true;
}

void MergeOptions::check() const {
    if (!given() && (header || !records.isEmpty() || !copiesColumn.isEmpty()))
        throw Exception(QStringLiteral("--header、--records、--copies-column は --merge と一緒に指定してください"));
}

void prepareMergeData(const MergeOptions& options, TCsvDB& db) {
    db.load(options.file, options.header);
    MergeSelection selection;
    if (!options.records.isEmpty()) std::tie(selection.first, selection.last) = recordRange(options.records, db.recordCount());
    if (!options.copiesColumn.isEmpty()) selection.copiesField = copiesColumn(db, options.copiesColumn);
    db.setViewRows(selectedMergeRows(db, selection));
}

void planMergeSheets(TPrintSpec& spec, int faceCount, int records, bool copiesGiven) {
    // Set even when copies come from a column.
    spec.countSelectedOnly = true;
    if (copiesGiven) return;
    int printed = 0, before = 0;
    for (int face = 0; face < faceCount; ++face) {
        if (!spec.isFacePrinted(face)) continue;
        ++printed;
        // Printed faces before firstFace count as blanks on the first sheet.
        if (face < spec.firstFace) ++before;
    }
    if (printed == 0) return;
    // The faces before the first one stay blank on the first sheet only.
    const qint64 sheets = std::max<qint64>(1, (qint64(records) + before + printed - 1) / printed);
    if (sheets > kMaxMergeSheets) throw Exception(QStringLiteral("レコードが多すぎて印刷できません（%1枚を超えます）").arg(kMaxMergeSheets));
    spec.copies = int(sheets);
}

void reportMergeFailures(const MergeRun& run) {
    const QString message = run.failureMessage();
    // CR LF line ends become LF for the terminal.
    if (!message.isEmpty()) QTextStream(stderr) << QString(message).replace(QLatin1String("\r\n"), QLatin1String("\n")) << '\n';
}

}  // namespace poremi
