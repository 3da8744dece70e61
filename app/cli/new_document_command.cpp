/*
 * Creates a new label document from the command line. It reads one output path, a required --paper
 * name and an optional --landscape flag. It then looks the paper up in the user's paper database
 * and saves a new document on it.
 */
#include "app/cli/commands.h"
#include "app/cli/print_document.h"
#include "app/cli/user_paper_database.h"
#include "app/screens/model/default_paper.h"
#include "base/error.h"
#include "base/format.h"
#include "document/model/label_data.h"
#include "paper/database/papers.h"

namespace poremi {

int runNewDocumentCommand(const QStringList& arguments) {
    QString output, paperName;
    bool landscape = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--paper")) {
            // optionValue moves i onto the value, so the loop carries on after it.
            paperName = optionValue(arguments, i);
        } else if (argument == QLatin1String("--landscape")) {
            landscape = true;
        } else if (output.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            output = argument;
        } else {
            throw Exception(QStringLiteral("オプション %1 は使えません").arg(argument));
        }
    }
    if (output.isEmpty()) throw Exception(QStringLiteral("作成する文書を指定してください"));
    if (paperName.isEmpty()) throw Exception(QStringLiteral("用紙を --paper で指定してください"));
    const auto papers = openUserPaperDatabase();
    const DefaultPaper start = namedPaper(*papers, paperName, landscape);
    if (!start.paper) throw Exception(format(QStringLiteral("用紙「%s」は登録されていません"), {paperName}));
    // The file is replaced only once the new one is complete.
    newDocumentOn(start, *papers)->saveToFile(output);
    papers->close();
    return 0;
}

}  // namespace poremi
