#pragma once
// The merge options of the printing commands: --merge DATA.csv [--header] [--records A-B]
// [--copies-column NAME]. Each printed face takes the next record; without --copies the job
// has as many sheets as the records need.

#include <QtCore/QStringList>

namespace poremi {

class MergeRun;
class TCsvDB;
struct TPrintSpec;

struct MergeOptions {
    QString file;
    bool header = false;
    QString records;       // "A-B", "A" or "A-", numbered from 1
    QString copiesColumn;  // the field that holds each record's 部数

    // Takes the option at index (and its value); false when it is none of these.
    bool take(const QStringList& arguments, qsizetype& index);
    // Fails when --header, --records or --copies-column come without --merge.
    void check() const;
    bool given() const { return !file.isEmpty(); }
};

// Loads the file, keeps the chosen records in the view and repeats each as often as its copies
// say; fails with the user's message.
void prepareMergeData(const MergeOptions& options, TCsvDB& db);

// Every record on a face of its own: only printed faces count, and unless copiesGiven the job
// has as many sheets as the records need (at least one).
void planMergeSheets(TPrintSpec& spec, int faceCount, int records, bool copiesGiven);

// Names on the error output the records whose picture did not load.
void reportMergeFailures(const MergeRun& run);

}  // namespace poremi
