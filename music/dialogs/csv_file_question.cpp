/*
 * Builds the file question both album CSV dialogs pass to the user-interface service; only a save
 * question asks before replacing a file.
 */
#include "music/dialogs/csv_file_question.h"

namespace poremi {

FileQuestion albumCsvFileQuestion(FileQuestion::Kind kind, const QString& title, const QString& fileName) {
    FileQuestion question;
    question.kind = kind;
    question.title = title;
    question.filter = QStringLiteral("CSVファイル(*.csv)|*.csv|すべてのファイル(*.*)|*.*");
    question.defaultExtension = QStringLiteral("csv");
    question.fileName = fileName;
    question.overwritePrompt = kind == FileQuestion::Kind::Save;
    return question;
}

}  // namespace poremi
