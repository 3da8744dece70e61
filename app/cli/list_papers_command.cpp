/*
 * Lists the papers in the user paper database, one line each. Each line holds the name, group,
 * maker, face count and physical size, separated by tabs. Rows can be narrowed to one genre by
 * --genre and to a search text given as the only plain argument. The recent genre is taken from
 * the paper history.
 */
#include "app/cli/commands.h"
#include "app/cli/print_document.h"
#include "app/cli/user_paper_database.h"
#include "base/error.h"
#include "base/format.h"
#include "base/millimetre_text.h"
#include "core/history_manager.h"
#include "paper/database/papers.h"
#include "paper/selection/paper_search.h"
#include "paper/selection/papers_ui.h"

#include <QtCore/QTextStream>

namespace poremi {
namespace {

struct ListOptions {
    QString text;
    // kGenreSearch leaves the genre unfiltered.
    int genre = kGenreSearch;
};

ListOptions parseListOptions(const QStringList& arguments) {
    ListOptions options;
    bool textGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--genre")) {
            const QString genre = optionValue(arguments, i);
            options.genre = paperGenreOfText(genre);
            // Unknown genre text maps to kGenreNone, and the error lists the genre texts that
            // exist.
            if (options.genre == kGenreNone)
                throw Exception(format(QStringLiteral("ジャンル「%s」はありません（%s）"),
                                       {genre, paperGenreTexts().join(QStringLiteral("、"))}));
        } else if (!textGiven && !argument.startsWith(QLatin1String("--"))) {
            options.text = argument;
            textGiven = true;
        } else {
            throw Exception(QStringLiteral("オプション %1 は使えません").arg(argument));
        }
    }
    return options;
}

QStringList recentPapers() {
    THistoryManager recent;
    // The history is read under the $(UsedPaperHistory) key.
    recent.setRegistryKey(QStringLiteral("$(UsedPaperHistory)"));
    // As many as the paper selection keeps.
    recent.setLimit(20);
    return recent.items();
}

}  // namespace

int runListPapersCommand(const QStringList& arguments) {
    const ListOptions options = parseListOptions(arguments);
    const auto papers = openUserPaperDatabase();
    TPapersUI rows(*papers);
    // Rows are marked recent only when that genre is asked for.
    if (options.genre == kGenreRecent) rows.markRecent(recentPapers());
    QStringList searchKeys;
    // Extra search keys from the database's SearchExtKeyInfo feed PaperSearch.
    papers->readGlobalInfo(QStringLiteral("SearchExtKeyInfo"), searchKeys);
    PaperSearch search(searchKeys);
    search.setText(options.text);
    const QString& filter = options.text;
    QTextStream out(stdout);
    for (const TPaperInfoUI& row : rows.rows()) {
        if (options.genre != kGenreSearch && row.genre != options.genre) continue;
        // A row is kept when there is no text, when PaperSearch matches its name, or when the
        // name, maker or group contains the text in any letter case.
        const bool found = filter.isEmpty() || search.matches(row.paperName) ||
                           row.paperName.contains(filter, Qt::CaseInsensitive) ||
                           row.maker.contains(filter, Qt::CaseInsensitive) || row.group.contains(filter, Qt::CaseInsensitive);
        if (!found) continue;
        // Face count and size come from the full paper record, found through row.index.
        const TPaperInfo& paper = papers->getPaper(row.index);
        out << row.paperName << '\t' << row.group << '\t' << row.maker << '\t' << paper.getFaceCount()
            << QStringLiteral("面\t") << millimetreText(paper.physicalWidth()) << 'x' << millimetreText(paper.physicalHeight())
            << "mm\n";
    }
    out.flush();
    // Closed only after every row is written.
    papers->close();
    return 0;
}

}  // namespace poremi
