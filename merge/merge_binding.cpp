/*
 * Chooses a merge file through the user-interface service, loads it into the database and records
 * it on the document. It also tells whether the database still holds the document's file. Once a
 * file has been picked, a failure clears the database and the document's binding.
 */
#include "merge/merge_binding.h"

#include "base/error.h"
#include "base/user_interface.h"
#include "document/model/label_data.h"
#include "merge/csv_db.h"

#include <QtCore/QFileInfo>

namespace poremi {
namespace {

void unbind(TLabelData& document, TCsvDB& db) {
    db.clear();
    document.setCSVFile(QString());
    document.setCSVFieldName(false);
}

}  // namespace

bool selectMergeFile(TLabelData& document, TCsvDB& db) {
    FileQuestion question;
    question.filter = QStringLiteral("CSVデータ(*.csv)|*.csv|すべてのファイル(*.*)|*.*");
    question.defaultExtension = QStringLiteral("csv");
    question.fileName = document.csvFile();
    // Only an already bound file gives the question a starting folder.
    if (!document.csvFile().isEmpty()) question.folder = QFileInfo(document.csvFile()).absolutePath();
    const std::optional<FileAnswer> answer = userInterface().askFileName(question);
    if (!answer) return false;
    // A name that is not an existing regular file, such as a folder, is reported as not found.
    if (!QFileInfo(answer->fileName).isFile()) {
        unbind(document, db);
        userInterface().showMessage(QStringLiteral("CSVファイル「%1」が見つかりません").arg(answer->fileName));
        return false;
    }
    try {
        // The database's current header mode is reused, and the same mode is then stored on the
        // document.
        db.load(answer->fileName, db.headerMode());
    } catch (const Exception& error) {
        unbind(document, db);
        userInterface().showMessage(error.message());
        return false;
    }
    document.setCSVFile(answer->fileName);
    document.setCSVFieldName(db.headerMode());
    return true;
}

TCsvDB* boundMergeData(const TLabelData& document, TCsvDB& db) {
    // A different file loaded since binding counts as unbound, just as an unloaded database does.
    if (!db.loaded() || document.csvFile().isEmpty() || document.csvFile() != db.fileName()) return nullptr;
    return &db;
}

}  // namespace poremi
