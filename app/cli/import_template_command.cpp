/*
 * Imports paper definitions from a gLabels template file into the user paper database. Either
 * every template in the file is taken, or only those that --part finds. The names imported go to
 * stdout, and notes and refusals go to stderr. The exit code is 1 when any template was refused.
 */
#include "app/cli/commands.h"
#include "app/cli/print_document.h"
#include "app/cli/user_paper_database.h"
#include "base/error.h"
#include "base/format.h"
#include "paper/database/papers.h"
#include "paper/glabels/glabels_import.h"

#include <QtCore/QTextStream>
#include <numeric>

namespace poremi {

int runImportTemplateCommand(const QStringList& arguments) {
    QString fileName, part;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--part")) {
            part = optionValue(arguments, i);
        } else if (fileName.isEmpty() && !argument.startsWith(QLatin1String("--"))) {
            fileName = argument;
        } else {
            throw Exception(QStringLiteral("オプション %1 は使えません").arg(argument));
        }
    }
    if (fileName.isEmpty()) throw Exception(QStringLiteral("gLabelsの用紙定義ファイルを指定してください"));
    const GLabelsTemplateFile file = GLabelsTemplateFile::read(fileName);
    QList<int> chosen;
    if (part.isEmpty()) {
        // No --part takes every index: a file with 3 templates gives 0, 1, 2.
        chosen.resize(file.count());
        std::iota(chosen.begin(), chosen.end(), 0);
    } else {
        chosen = file.find(part);
        // A --part that matches nothing is an error, and the database is never opened.
        if (chosen.isEmpty()) throw Exception(format(QStringLiteral("「%s」の用紙定義がありません"), {part}));
    }
    const auto papers = openUserPaperDatabase();
    // Nobody is there to be asked about overlapping labels: such a sheet is not taken.
    const GLabelsImportResult result = importGLabelsTemplates(*papers, file, chosen, {});
    // Closed before the results are printed.
    papers->close();
    QTextStream out(stdout);
    for (const QString& name : result.imported) out << name << '\n';
    out.flush();
    QTextStream err(stderr);
    // Notes come before refusals.
    for (const QString& line : result.notes + result.refused) err << line << '\n';
    // Any refusal makes the exit code 1, even when other templates were imported.
    return result.refused.isEmpty() ? 0 : 1;
}

}  // namespace poremi
