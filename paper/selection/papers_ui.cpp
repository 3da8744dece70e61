/*
 * Builds one display row per paper at construction, holding its name, group, maker, usage, user
 * flag and genre, and answers the selection lists from these rows. Genres come from the GenreInfo
 * lines "group=genre text" through nameValue and paperGenreOfText. User papers always take the
 * user genre. markRecent can override any genre afterwards. The rows are a snapshot and change
 * only through rebuildRows.
 */
#include "paper/selection/papers_ui.h"

#include "paper/database/papers.h"

namespace poremi {

const QStringList& paperGenreTexts() {
    static const QStringList texts = {
        QStringLiteral("★検索★"),          QStringLiteral("★最近使った用紙★"), QStringLiteral("CD-R・DVDラベル"),
        QStringLiteral("CDケース"),        QStringLiteral("ダイレクトプリント"), QStringLiteral("その他"),
        QStringLiteral("ユーザー定義"),
    };
    return texts;
}

int paperGenreOfText(const QString& text) {
    const qsizetype genre = paperGenreTexts().indexOf(text);
    // The genre is the text's index in paperGenreTexts, so "CDケース" gives 3. An unknown text gives
    // kGenreNone.
    return genre < 0 ? kGenreNone : int(genre);
}

QString nameValue(const QStringList& lines, const QString& name) {
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines without '=' are skipped. The key is the text before the first '=' and is compared
        // case-insensitively; the first matching line wins.
        if (equals < 0) continue;
        if (QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0) {
            const QString value = line.mid(equals + 1);
            // Found, even when empty.
            return value.isNull() ? QStringLiteral("") : value;
        }
    }
    // A null string means that no line names the key; callers test isNull to tell this from an
    // empty value.
    return {};
}

TPapersUI::TPapersUI(const TPapersV2& papers) : papers_(papers) {
    papers_.readGlobalInfo(QStringLiteral("GenreInfo"), genreInfo_);
    rebuildRows();
}

const TPaperInfoUI* TPapersUI::rowOf(const QString& paperName) const {
    for (const TPaperInfoUI& row : rows_)
        if (row.paperName == paperName) return &row;
    return nullptr;
}

void TPapersUI::rebuildRows() {
    rows_.clear();
    rows_.reserve(std::size_t(papers_.getPaperCount()));
    for (int i = 0; i < papers_.getPaperCount(); ++i) {
        const TPaperInfo& paper = papers_.getPaper(i);
        TPaperInfoUI row;
        row.index = i;
        row.paperName = paper.paperName();
        row.group = paper.groupName();
        row.userPaper = !paper.readOnly();
        const auto record = papers_.getExtraInfo(TExInfoBase::kName, paper.paperName());
        const auto* info = dynamic_cast<const TExPaperInfo*>(record.get());
        // A missing record, or an empty company or purpose, falls back to kNoMaker for both the
        // maker and the usage.
        row.maker = info && !info->company().isEmpty() ? info->company() : TPapersV2::kNoMaker;
        row.usage = info && !info->purpose().isEmpty() ? info->purpose() : TPapersV2::kNoMaker;
        rows_.push_back(row);
    }
    // Genres are given after all rows are built, which also undoes earlier markRecent changes.
    assignGenres();
}

void TPapersUI::assignGenres() {
    for (TPaperInfoUI& row : rows_) row.genre = row.userPaper ? int(kGenreUser) : genreOfGroup(row.group);
}

int TPapersUI::genreOfGroup(const QString& group) const {
    const QString genre = nameValue(genreInfo_, group);
    // A group without a GenreInfo line goes to the other genre. One whose genre text is not in
    // paperGenreTexts gets kGenreNone.
    if (genre.isNull()) return kGenreOther;
    return paperGenreOfText(genre);
}

void TPapersUI::markRecent(const QStringList& names) {
    for (TPaperInfoUI& row : rows_)
        if (names.contains(row.paperName)) row.genre = kGenreRecent;
}

QStringList TPapersUI::listFor(int genre, const QStringList& known, QString TPaperInfoUI::*field) const {
    // The search genre lists every known name first, then the remaining names of all rows in row
    // order, whatever their genre.
    if (genre == kGenreSearch) {
        QStringList list = known;
        for (const TPaperInfoUI& row : rows_)
            if (!list.contains(row.*field)) list.append(row.*field);
        return list;
    }
    QStringList found;
    for (const TPaperInfoUI& row : rows_)
        if (row.genre == genre && !found.contains(row.*field)) found.append(row.*field);
    QStringList list;
    // Known names that occur in the genre come first, in known order, followed by the rest in row
    // order. With known [A, B, C] and the genre's rows giving C, D, A, the result is [A, C, D].
    for (const QString& name : known)
        if (found.contains(name) && !list.contains(name)) list.append(name);
    for (const QString& name : found)
        if (!list.contains(name)) list.append(name);
    return list;
}

QStringList TPapersUI::makers(int genre) const { return listFor(genre, papers_.getCompanyList(), &TPaperInfoUI::maker); }

QStringList TPapersUI::groups(int genre) const { return listFor(genre, papers_.getGroupList(), &TPaperInfoUI::group); }

}  // namespace poremi
