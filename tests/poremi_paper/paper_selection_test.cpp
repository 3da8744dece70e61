// What the paper selection lists and decides without widgets: genres of the rows, the maker
// and group lists of a genre, the normalised search, old names, the name of a new user paper,
// the first page's checks, the default layouts and the layout checks of the paper editor.

#include "paper/selection/old_paper_names.h"
#include "paper/selection/paper_maintenance.h"
#include "paper/selection/paper_search.h"
#include "paper/selection/papers_ui.h"
#include "paper/selection/user_paper.h"
#include "tests/poremi_paper/database_fixture.h"
#include "tests/support/paper_selection_fixture.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

// Checks the paper selection's lists and decisions without widgets, using a small database that
// the shared fixture fills. PaperSelection creates a fresh database file before each test and
// closes it after, so every fixture test starts from the same rows through db_. namesOfGenre keeps
// row order, so its list comparisons check order as well as membership. The plain TEST cases need
// no database: they call the search normalisation, the default layouts and the layout checks on
// values built in place.
class PaperSelection : public test::PaperDatabaseTest {
protected:
    // The base set-up runs first, then the database is created at file("selection.ppr") and
    // filled, so tests never see rows left by an earlier test.
    void SetUp() override {
        PaperDatabaseTest::SetUp();
        db_ = createPaperDatabase(file(QStringLiteral("selection.ppr")));
        test::fillSelectionDatabase(*db_);
    }
    // The database is closed before the base class tears down, so it is no longer open during the
    // base's teardown.
    void TearDown() override {
        db_->close();
        PaperDatabaseTest::TearDown();
    }

    // Collects the names of the rows whose genre equals the given one, in row order; a genre with
    // no rows gives an empty list.
    QStringList namesOfGenre(const TPapersUI& ui, int genre) const {
        QStringList names;
        for (const TPaperInfoUI& row : ui.rows())
            if (row.genre == genre) names.append(row.paperName);
        return names;
    }

    std::unique_ptr<TPapersV2> db_;
};

TEST_F(PaperSelection, RowsGetTheGenreOfTheirGroup) {
    TPapersUI ui(*db_);
    // There is one row for each fixture paper, so no paper is dropped or repeated when genres are
    // assigned.
    ASSERT_EQ(ui.rows().size(), std::size(test::kFixturePapers));
    EXPECT_EQ(namesOfGenre(ui, kGenreDisc), (QStringList{QStringLiteral("エーワン 51165 CDラベル"), QStringLiteral("サンワ LB-CDR001")}));
    // The genre table names its groups without regard to case.
    EXPECT_EQ(namesOfGenre(ui, 3), (QStringList{QStringLiteral("ケース表紙 A4"), QStringLiteral("DVDケース 8面")}));
    EXPECT_EQ(namesOfGenre(ui, 4), QStringList{QStringLiteral("トレイ印刷")});
    // No entry: その他; an entry naming no genre: only the search lists it.
    EXPECT_EQ(namesOfGenre(ui, kGenreOther), QStringList{QStringLiteral("ラベル小")});
    EXPECT_EQ(namesOfGenre(ui, kGenreNone), QStringList{QStringLiteral("謎の用紙")});
    EXPECT_EQ(namesOfGenre(ui, kGenreUser), QStringList{QStringLiteral("わたしの用紙")});

    // rowOf returns null for an unknown name, so the ASSERT stops the test before the pointer is
    // dereferenced.
    const TPaperInfoUI* tray = ui.rowOf(QStringLiteral("トレイ印刷"));
    ASSERT_NE(tray, nullptr);
    // The tray paper has no maker or usage in the database, and the row shows 未設定 for both.
    EXPECT_EQ(tray->maker, QStringLiteral("未設定"));
    EXPECT_EQ(tray->usage, QStringLiteral("未設定"));

    // The names not in the database ("もうない用紙") are skipped without error, and the recent genre
    // keeps the order given here.
    ui.markRecent({QStringLiteral("ラベル小"), QStringLiteral("わたしの用紙"), QStringLiteral("もうない用紙")});
    EXPECT_EQ(namesOfGenre(ui, kGenreRecent), (QStringList{QStringLiteral("ラベル小"), QStringLiteral("わたしの用紙")}));
    // Assigning the genres again drops the recent marks, so the recent genre comes out empty.
    ui.assignGenres();
    EXPECT_TRUE(namesOfGenre(ui, kGenreRecent).isEmpty());
}

TEST_F(PaperSelection, MakersAndGroupsOfAGenreFollowTheDatabaseLists) {
    TPapersUI ui(*db_);
    // The database's lists first (Maker B before Maker A), then the rest in row order.
    EXPECT_EQ(ui.makers(kGenreSearch), (QStringList{QStringLiteral("Maker B"), QStringLiteral("Maker A"), QStringLiteral("未設定"),
                                                     QStringLiteral("Maker C"), QStringLiteral("Me")}));
    // A single genre lists only the makers of its own rows, still in the database's order (Maker B
    // before Maker A).
    EXPECT_EQ(ui.makers(3), (QStringList{QStringLiteral("Maker B"), QStringLiteral("Maker A")}));
    EXPECT_EQ(ui.makers(kGenreOther), QStringList{QStringLiteral("Maker B")});
    // mid(3) skips the first three groups, which come from the database's list; the groups after
    // them are the ones only rows use, in row order.
    EXPECT_EQ(ui.groups(kGenreSearch).mid(3), (QStringList{QStringLiteral("グループなし"), QStringLiteral("謎の用途")}));
    EXPECT_EQ(ui.groups(kGenreUser), QStringList{QStringLiteral("CD・DVDラベル")});
    // The recent genre has no makers while nothing is marked recent.
    EXPECT_TRUE(ui.makers(kGenreRecent).isEmpty());
}

// ASCII becomes upper-case full width, hiragana becomes katakana, half-width katakana becomes full
// width with the voiced mark merged (ｶﾞ gives ガ), and the hyphen and digits become full width.
TEST(PaperSearchText, IsNormalisedToUpperFullWidthKatakana) {
    const struct {
        const char16_t* typed;
        const char16_t* normalised;
    } cases[] = {
        {u"abc", u"ＡＢＣ"}, {u"ＡＢＣ", u"ＡＢＣ"}, {u"ａｂｃ", u"ＡＢＣ"}, {u"ｹｰｽ", u"ケース"},
        {u"けーす", u"ケース"}, {u"ｶﾞｲﾄﾞ", u"ガイド"}, {u"lb-cdr", u"ＬＢ－ＣＤＲ"}, {u"51165", u"５１１６５"},
    };
    // The typed text is streamed into the failure message, so a failing case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(normalizedPaperText(QString::fromUtf16(c.typed)), QString::fromUtf16(c.normalised))
            << QString::fromUtf16(c.typed).toStdString();
}

TEST(PaperSearchText, FindsNamesWrittenInAnyWidthOrKana) {
    // The extra keys are given already normalised, in full width.
    PaperSearch search({QStringLiteral("ＤＶＤ"), QStringLiteral("ＣＤ"), QStringLiteral("ＭＥＤＩＡ")});
    const struct {
        const char16_t* typed;
        const char16_t* name;
        bool found;
    } cases[] = {
        {u"", u"何でも", true},
        {u"けーす", u"ケース表紙 A4", true},
        {u"ｹｰｽ", u"ケース表紙 A4", true},
        {u"a4", u"ケース表紙 A4", true},
        {u"lb-cdr", u"サンワ LB-CDR001", true},
        // Part numbers with or without separators.
        {u"LBCDR001", u"サンワ LB-CDR001", true},
        {u"エーワン51165", u"エーワン 51165 CDラベル", true},
        {u"A-ONE 51165", u"A-ONE51165", true},
        {u"51-165", u"エーワン 51165 CDラベル", true},
        {u"51166", u"エーワン 51165 CDラベル", false},
        // An extra key finds its alternative; the alternative as a search gains nothing.
        {u"dvd", u"エーワン 51165 CDラベル", true},
        {u"ｃｄ", u"DVDケース 8面", false},
        {u"media", u"DVDケース 8面", false},
    };
    // One search object is reused; setText replaces the text for each case, so no case depends on
    // the one before it.
    for (const auto& c : cases) {
        search.setText(QString::fromUtf16(c.typed));
        EXPECT_EQ(search.matches(QString::fromUtf16(c.name)), c.found)
            << QString::fromUtf16(c.typed).toStdString() << " in " << QString::fromUtf16(c.name).toStdString();
    }
}

TEST_F(PaperSelection, OldNamesAndGroupsAreMapped) {
    // The lookups read their tables from the filled database.
    const OldPaperNames names(*db_);
    // The first table, then the rest after the first blank.
    EXPECT_EQ(names.mappedName(QStringLiteral("旧CDラベル")), QStringLiteral("サンワ LB-CDR001"));
    // A name missing from the table keeps the part after its first blank ("Maker トレイ印刷" gives
    // "トレイ印刷"), and a name without a blank ("一語") is returned unchanged.
    EXPECT_EQ(names.mappedName(QStringLiteral("Maker トレイ印刷")), QStringLiteral("トレイ印刷"));
    EXPECT_EQ(names.mappedName(QStringLiteral("一語")), QStringLiteral("一語"));
    // Groups are looked up without regard to case ("cdラベル" finds "CD・DVDラベル"), and a group that is
    // not in the table is returned as it is.
    EXPECT_EQ(names.mappedGroup(QStringLiteral("cdラベル")), QStringLiteral("CD・DVDラベル"));
    EXPECT_EQ(names.mappedGroup(QStringLiteral("その他")), QStringLiteral("その他"));
}

TEST_F(PaperSelection, NewUserPapersTakeTheFirstFreeNumber) {
    EXPECT_EQ(newUserPaperName(*db_), QStringLiteral("ユーザー用紙1"));
    // Saving numbers 1 and 3 leaves 2 free, so the next name takes the gap rather than the number
    // after the highest.
    for (const char16_t* taken : {u"ユーザー用紙1", u"ユーザー用紙3"}) {
        auto p = paper(QString::fromUtf16(taken));
        db_->savePaper(*p);
    }
    EXPECT_EQ(newUserPaperName(*db_), QStringLiteral("ユーザー用紙2"));
}

// Each missing field is reported before the ones after it: with all three empty, only the missing
// name is reported. A taken name is refused only for a new paper, and an existing paper may keep
// its own name.
TEST_F(PaperSelection, FirstPageChecksComeInOrder) {
    const QString taken = QStringLiteral("わたしの用紙");
    const struct {
        QString name, maker, group;
        bool isNew;
        QString message;
    } cases[] = {
        {QString(), QString(), QString(), true, kPaperNameMissing},
        {QStringLiteral("x"), QString(), QString(), true, kMakerMissing},
        {QStringLiteral("x"), QStringLiteral("m"), QString(), true, kGroupMissing},
        {taken, QStringLiteral("m"), QStringLiteral("g"), true, kPaperNameTaken},
        {taken, QStringLiteral("m"), QStringLiteral("g"), false, QString()},
        {QStringLiteral("新しい"), QStringLiteral("m"), QStringLiteral("g"), true, QString()},
    };
    // An empty QString means that the entries pass.
    for (const auto& c : cases)
        EXPECT_EQ(userPaperNameError(c.name, c.maker, c.group, c.isNew, *db_), c.message) << c.message.toStdString();
}

// Lengths are in tenths of a millimetre, and TRect is {left, top, right, bottom}. On A4 the
// default matrix is 2 × 3 faces of 700 × 742: the columns start at 233 and 1166 (step 933), and
// the second row starts at 148 + 890 = 1038. The free face is 1050 × 742 centred on the sheet:
// (2100 − 1050) / 2 = 525 and (2970 − 742) / 2 = 1114.
TEST(PaperEditorLayouts, StartFromTheSheetsSize) {
    TMatrixPaperInfo matrix;
    matrix.setPhysicalSize(2100, 2970);
    setDefaultMatrixLayout(matrix);
    EXPECT_EQ(matrix.getFaceCount(), 6);
    EXPECT_EQ(matrix.getFaceRect(0), (TRect{233, 148, 933, 890}));
    EXPECT_EQ(matrix.getFaceRect(1), (TRect{1166, 148, 1866, 890}));
    EXPECT_EQ(matrix.getFaceRect(2), (TRect{233, 1038, 933, 1780}));
    EXPECT_EQ(defaultFreeFace(2100, 2970).faceRect, (TRect{525, 1114, 1575, 1856}));
}

TEST(PaperEditorLayouts, ChecksRefuseOrAsk) {
    // step is the distance from one face's start to the next, set as width plus margin. For
    // example, width 500 with step 600 leaves a 100 gap, and step 0 with width 2100 gives a margin
    // of −2100 on a paper with a single face.
    const auto matrix = [](int columns, int rows, int width, int height, int step) {
        auto p = std::make_unique<TMatrixPaperInfo>();
        p->setPhysicalSize(2100, 2970);
        p->setFaceCountX(columns);
        p->setFaceCountY(rows);
        p->setFaceWidth(width);
        p->setFaceHeight(height);
        p->setRightMargin(step - width);
        p->setBottomMargin(step - height);
        return p;
    };
    // Expected outcomes: the 1100-wide second column reaches 2200, past 2100, and is refused. Step
    // 500 under width 600 overlaps the faces by 100, which is only asked about. Zero columns gives
    // no faces, and 100 × 100 = 10000 faces is over the limit of 1000. A zero width or a negative
    // height is refused as a bad first face.
    const struct {
        std::unique_ptr<TMatrixPaperInfo> paper;
        PaperLayoutCheck::Kind kind;
        QString message;
    } cases[] = {
        {matrix(2, 2, 500, 500, 600), PaperLayoutCheck::Fits, QString()},
        {matrix(1, 1, 2100, 2970, 0), PaperLayoutCheck::Fits, QString()},
        {matrix(2, 1, 1100, 500, 1100), PaperLayoutCheck::Refused, kFaceOutsidePaper},
        {matrix(2, 1, 600, 500, 500), PaperLayoutCheck::Overlapping, kFacesOverlap},
        {matrix(0, 3, 500, 500, 600), PaperLayoutCheck::Refused, kNoFaces},
        {matrix(100, 100, 10, 10, 20), PaperLayoutCheck::Refused, QStringLiteral("ラベルの数が多すぎます（1000面まで）")},
        {matrix(1, 2, 0, 500, 600), PaperLayoutCheck::Refused, QStringLiteral("1番目のラベルの大きさが正しくありません")},
        {matrix(1, 2, 500, -5, 600), PaperLayoutCheck::Refused, QStringLiteral("1番目のラベルの大きさが正しくありません")},
    };
    // Both the kind and the message are compared, so a refusal carrying the wrong text also fails.
    for (const auto& c : cases) {
        const PaperLayoutCheck check = checkPaperLayout(*c.paper);
        EXPECT_EQ(check.kind, c.kind) << c.message.toStdString();
        EXPECT_EQ(check.message, c.message);
    }
    // A free paper with no faces at all is refused with the same message as a matrix with zero
    // columns.
    TFreePaperInfo none;
    none.setPhysicalSize(2100, 2970);
    EXPECT_EQ(checkPaperLayout(none).message, kNoFaces);
}

TEST_F(PaperSelection, NewPurposeIdsTakeTheFirstFreeNumber) {
    TPurposeList list;
    list.loadDefaults();
    // The identifier and the display name carry the same number.
    EXPECT_EQ(newPurposeId(list), std::make_pair(QStringLiteral("NewID1"), QStringLiteral("新規用途1")));
    list.add(QStringLiteral("NewID1"), QStringLiteral("x"), {});
    list.add(QStringLiteral("NewID3"), QStringLiteral("y"), {});
    // With NewID1 and NewID3 taken, the gap 2 is chosen for both the identifier and the display
    // name.
    EXPECT_EQ(newPurposeId(list), std::make_pair(QStringLiteral("NewID2"), QStringLiteral("新規用途2")));
}

TEST_F(PaperSelection, MaintenanceToolsChangeTheDatabase) {
    // Every paper, user papers included, becomes read-only.
    makeAllSystemPapers(*db_);
    for (int i = 0; i < db_->getPaperCount(); ++i) EXPECT_TRUE(db_->getPaper(i).readOnly());

    EXPECT_EQ(groupNamesWithUsed(*db_).mid(3), (QStringList{QStringLiteral("グループなし"), QStringLiteral("謎の用途")}));
    const QString groups = file(QStringLiteral("groups.txt"));
    // The file holds one group per line, and the line below compares it with the same list read
    // from the database.
    writeGroupNames(*db_, groups);
    QFile written(groups);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), groupNamesWithUsed(*db_));

    auto odd = paper(QStringLiteral("妙な用途"));
    odd->setFacePurpose(QStringLiteral("Unknown"));
    db_->savePaper(*odd);
    // Each unknown purpose is reported as name:[identifier].
    EXPECT_EQ(unknownPurposeIds(*db_), QStringList{QStringLiteral("妙な用途:[Unknown]")});

    TExPaperInfo usage;
    usage.setPaperName(QStringLiteral("ラベル小"));
    usage.setCompany(QStringLiteral("Maker B"));
    usage.setPurpose(QStringLiteral("小さなラベル"));
    // Gives ラベル小 a maker and a usage as extra information, so that clearing can be seen to touch
    // only the usage.
    db_->setExtraInfo(TExInfoBase::kName, usage);
    clearAllUsages(*db_);
    // A new TPapersUI reads the database again: the usage is back to 未設定 while the maker is kept.
    EXPECT_EQ(TPapersUI(*db_).rowOf(QStringLiteral("ラベル小"))->usage, QStringLiteral("未設定"));
    EXPECT_EQ(test::companyOf(*db_, QStringLiteral("ラベル小")), QStringLiteral("Maker B"));

    db_->close();
    // Once the database is closed, merging from its own file throws instead of changing anything.
    EXPECT_THROW(mergeSystemPapersFrom(*db_, db_->fileName()), Exception);
}

}  // namespace
}  // namespace poremi
