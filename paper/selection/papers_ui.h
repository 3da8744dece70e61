#pragma once
// What the paper selection lists: one row per database paper with its maker, group, usage text
// and genre, the seven genres of the genre list, and the maker and group lists of a genre.

#include <QtCore/QStringList>
#include <vector>

namespace poremi {

class TPapersV2;

// The genre numbers of the genre list.
enum PaperGenre : int {
    kGenreSearch = 0,   // every paper, narrowed by the search
    kGenreRecent = 1,   // papers used recently
    kGenreDisc = 2,     // the four genres of system papers, named by GenreInfo
    kGenreOther = 5,    // also system papers whose group has no genre
    kGenreUser = 6,     // every user paper
    kGenreNone = -1,    // a group whose genre text is unknown: listed only under the search
};
inline constexpr int kPaperGenreCount = 7;

// "★検索★", "★最近使った用紙★", "CD-R・DVDラベル", "CDケース", "ダイレクトプリント", "その他",
// "ユーザー定義".
const QStringList& paperGenreTexts();
// The genre of a text of that list; kGenreNone for any other text.
int paperGenreOfText(const QString& text);

// The value of name in name=value lines, the names compared case-insensitively; a null string
// when no line names it.
QString nameValue(const QStringList& lines, const QString& name);

struct TPaperInfoUI {
    int index = 0;       // the paper's index in the database
    QString paperName;
    QString maker;       // "未設定" without one
    QString group;
    QString usage;       // "未設定" without one
    int genre = kGenreOther;
    bool userPaper = false;
};

class TPapersUI {
public:
    // Reads GenreInfo once and builds the rows; the database must outlive this.
    explicit TPapersUI(const TPapersV2& papers);

    const TPapersV2& papers() const { return papers_; }
    const std::vector<TPaperInfoUI>& rows() const { return rows_; }
    // The row of the paper name; none when no paper has it.
    const TPaperInfoUI* rowOf(const QString& paperName) const;

    // One row per paper in database order, then assignGenres.
    void rebuildRows();
    // User papers get kGenreUser, system papers the genre of their group.
    void assignGenres();
    // GenreInfo's genre for the group; kGenreOther when it names none, kGenreNone when its text
    // is no genre.
    int genreOfGroup(const QString& group) const;
    // Rows whose paper is named in the list get kGenreRecent.
    void markRecent(const QStringList& names);

    // The makers (groups) to choose from under a genre, without the "every" entry: under the
    // search genre the database's list and then every other maker of the rows; else the makers
    // of the genre's rows, those of the database's list first in its order.
    QStringList makers(int genre) const;
    QStringList groups(int genre) const;

private:
    QStringList listFor(int genre, const QStringList& known, QString TPaperInfoUI::*field) const;

    const TPapersV2& papers_;
    QStringList genreInfo_;
    std::vector<TPaperInfoUI> rows_;
};

}  // namespace poremi
