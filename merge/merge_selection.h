#pragma once
// The records a merge print takes: a range of the view, each record repeated as often as its
// copies field (部数) says.

#include <QtCore/QList>

namespace poremi {

class TCsvDB;

struct MergeSelection {
    int first = 0;         // view positions from 0
    int last = -1;         // −1: to the last record
    int copiesField = -1;  // the field holding each record's 部数; −1: once each

    bool operator==(const MergeSelection&) const = default;
};

// The view rows of the selected records in view order, each repeated as its copies say; a
// range beyond the records is cut to them. Fails with the user's message when a record's
// copies are not a number from 0 to 9999.
QList<int> selectedMergeRows(TCsvDB& db, const MergeSelection& selection);

}  // namespace poremi
