#pragma once
// The document's merge file: chosen through the user-interface service, read into the merge
// database and bound to the document. A document merges only while the database holds the file
// it is bound to, so a new, opened or saved document (which lose their binding) merges nothing.

#include <QtCore/QString>

namespace poremi {

class TCsvDB;
class TLabelData;

// Asks for the file, starting in the bound file's folder. A file that reads is bound with the
// header mode the database has; a missing one is reported ("CSVファイル「%s」が見つかりません"),
// one that does not read shows its error; either failure clears the binding. False when the
// question was cancelled or the file did not bind.
bool selectMergeFile(TLabelData& document, TCsvDB& db);

// The database when it holds the document's bound file, else none.
TCsvDB* boundMergeData(const TLabelData& document, TCsvDB& db);

}  // namespace poremi
