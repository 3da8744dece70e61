// The paper selection driven offscreen: the rows of each genre, the search, sorting, the recent
// papers and their limit, the questions about designs that would be lost, the default paper,
// old names, deleting, and the preview's faces and designs.

#include "core/history_manager.h"
#include "core/settings.h"
#include "document/model/label_data.h"
#include "document/model/object_list.h"
#include "edit/paper_site.h"
#include "objects/picture_face.h"
#include "objects/shape_rect.h"
#include "paper/dialogs/paper_preview.h"
#include "paper/dialogs/paper_select_dialog.h"
#include "tests/poremi_paper_dialogs/paper_dialog_fixture.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::PaperDialogTest;

// Builds a QStringList from UTF-16 literals so expected rows can be written inline; an empty
// initializer list gives an empty list, which is what an empty genre's listing compares against.
QStringList names(std::initializer_list<const char16_t*> list) {
    QStringList result;
    for (const char16_t* name : list) result.append(QString::fromUtf16(name));
    return result;
}

// Walks all seven genres and checks each one's rows and maker choices. Index 0 is the search
// genre, which lists every paper. Index 1 lists recently used papers and is empty in a fresh
// fixture. Index 6 holds the user's own papers.
TEST_F(PaperDialogTest, EachGenreListsItsRows) {
    TfrmPaperSelect dialog(*db, setup());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("用紙の選択"));
    // The table below has exactly one case for each index from 0 to 6, so a change in the genre
    // count must also change the table.
    ASSERT_EQ(dialog.genreList().count(), 7);
    const struct {
        int genre;
        QStringList listed;
        QStringList makers;
    } cases[] = {
        {0,
         names({u"エーワン 51165 CDラベル", u"サンワ LB-CDR001", u"ケース表紙 A4", u"トレイ印刷", u"ラベル小", u"謎の用紙",
                u"わたしの用紙", u"DVDケース 8面", u"4面ラベル"}),
         names({u"すべてのメーカー", u"Maker B", u"Maker A", u"未設定", u"Maker C", u"Me"})},
        {1, {}, {}},
        {2, names({u"エーワン 51165 CDラベル", u"サンワ LB-CDR001", u"4面ラベル"}),
         names({u"すべてのメーカー", u"Maker B", u"Maker A", u"未設定"})},
        {3, names({u"ケース表紙 A4", u"DVDケース 8面"}), names({u"すべてのメーカー", u"Maker B", u"Maker A"})},
        {4, names({u"トレイ印刷"}), names({u"すべてのメーカー", u"未設定"})},
        // No genre for its group: その他; a genre that does not exist: only under the search.
        {5, names({u"ラベル小"}), names({u"すべてのメーカー", u"Maker B"})},
        {6, names({u"わたしの用紙"}), names({u"すべてのメーカー", u"Me"})},
    };
    for (const auto& c : cases) {
        // Choosing a genre rebuilds both the rows and the maker combo, so both are read only after
        // this call.
        dialog.selectGenre(c.genre);
        EXPECT_EQ(dialog.listedNames(), c.listed) << c.genre;
        QStringList makers;
        // The combo items are collected in display order. Whenever the genre has rows, the first
        // item is "すべてのメーカー", followed by the makers of the listed papers.
        for (int i = 0; i < dialog.makerCombo().count(); ++i) makers.append(dialog.makerCombo().itemText(i));
        EXPECT_EQ(makers, c.makers) << c.genre;
        // The maker combo is disabled exactly when the genre has no makers, as for the empty genre
        // 1.
        EXPECT_EQ(dialog.makerCombo().isEnabled(), !c.makers.isEmpty());
        // The search box is there only under the search genre, and the first row is chosen.
        EXPECT_EQ(dialog.searchCombo().isVisibleTo(&dialog), c.genre == 0);
        // A paper is selected exactly when the genre lists rows, because the first row is chosen
        // on every switch.
        EXPECT_EQ(dialog.selectedPaper() != nullptr, !c.listed.isEmpty());
    }
    // Maker and group filters combine. Under genre 3, Maker A leaves only ケース表紙 A4, and choosing
    // the group CDケース表紙 afterwards keeps that row.
    dialog.selectGenre(3);
    dialog.selectMaker(QStringLiteral("Maker A"));
    EXPECT_EQ(dialog.listedNames(), names({u"ケース表紙 A4"}));
    dialog.selectGroup(QStringLiteral("CDケース表紙"));
    EXPECT_EQ(dialog.listedNames(), names({u"ケース表紙 A4"}));
}

// Each row has five columns: name, face layout, size, group and maker. The size column shows the
// matching printer form name when forms are known.
TEST_F(PaperDialogTest, RowsShowFacesSizeGroupAndMaker) {
    TfrmPaperSelect dialog(*db, setup());
    dialog.selectGenre(0);
    EXPECT_EQ(dialog.rowTexts(0), names({u"エーワン 51165 CDラベル", u"1x2", u"A4", u"CD・DVDラベル", u"Maker A"}));
    // Row 4 is ラベル小, whose group has no genre, so its group column reads "グループなし".
    EXPECT_EQ(dialog.rowTexts(4), names({u"ラベル小", u"2x3", u"A4", u"グループなし", u"Maker B"}));
    // Row 3 is トレイ印刷, which has no maker, so its maker column shows "未設定".
    EXPECT_EQ(dialog.rowTexts(3).last(), QStringLiteral("未設定"));

    // The fixture setup is copied and its forms are cleared. Without a form name to show, the size
    // column falls back to millimetres, e.g. "210x297mm" for an A4 sheet.
    PaperDialogSetup noForms = setup();
    noForms.forms = TPrinterForm();
    TfrmPaperSelect plain(*db, std::move(noForms));
    EXPECT_EQ(plain.rowTexts(0).at(2), QStringLiteral("210x297mm"));
}

// Search matches normalised names. Hiragana and half-width katakana find katakana, and case and
// hyphens are ignored. An empty search lists all nine papers again.
TEST_F(PaperDialogTest, SearchFindsNormalisedNamesAndKeepsItsHistory) {
    TfrmPaperSelect dialog(*db, setup());
    const struct {
        const char16_t* typed;
        QStringList listed;
    } cases[] = {
        {u"けーす", names({u"ケース表紙 A4", u"DVDケース 8面"})},
        {u"ｹｰｽ", names({u"ケース表紙 A4", u"DVDケース 8面"})},
        {u"lb-cdr", names({u"サンワ LB-CDR001"})},
        {u"LBCDR", names({u"サンワ LB-CDR001"})},
        {u"ＡＢＣＸＹＺ", {}},
        // The extra key "ＤＶＤ" also finds what holds "ＣＤ".
        {u"dvd", names({u"エーワン 51165 CDラベル", u"サンワ LB-CDR001", u"DVDケース 8面"})},
        {u"", names({u"エーワン 51165 CDラベル", u"サンワ LB-CDR001", u"ケース表紙 A4", u"トレイ印刷", u"ラベル小",
                     u"謎の用紙", u"わたしの用紙", u"DVDケース 8面", u"4面ラベル"})},
    };
    for (const auto& c : cases) {
        dialog.search(QString::fromUtf16(c.typed));
        EXPECT_EQ(dialog.listedNames(), c.listed) << QString::fromUtf16(c.typed).toStdString();
        // Every search resets the maker filter to its first item, "すべてのメーカー".
        EXPECT_EQ(dialog.makerCombo().currentIndex(), 0);
    }
    // Reads the stored search history back through its own manager. Six non-empty strings were
    // typed, so the empty search adds nothing. The newest entry, "dvd", comes first.
    THistoryManager history;
    history.setRegistryKey(QStringLiteral("$(FindPaperHistory)"));
    EXPECT_EQ(history.items().value(0), QStringLiteral("dvd"));
    EXPECT_EQ(history.items().size(), 6);
    // The search narrows only the search genre.
    dialog.search(QStringLiteral("ケース"));
    dialog.selectGenre(2);
    EXPECT_EQ(dialog.listedNames().size(), 3);
}

// Clicking a header sorts ascending, a second click sorts descending and a third sorts ascending
// again. Values compare as text, so "1x1" < "1x2" < "2x2".
TEST_F(PaperDialogTest, HeadersSortAscendingThenDescendingAsText) {
    TfrmPaperSelect dialog(*db, setup());
    dialog.selectGenre(0);
    dialog.sortByColumn(1);
    QStringList faces;
    for (int i = 0; i < dialog.listedNames().size(); ++i) faces.append(dialog.rowTexts(i).at(1));
    EXPECT_EQ(faces, names({u"1x1", u"1x1", u"1x1", u"1x2", u"1x2", u"1x2", u"2x2", u"2x3", u"2x4"}));
    dialog.sortByColumn(1);
    EXPECT_EQ(dialog.rowTexts(0).at(1), QStringLiteral("2x4"));
    dialog.sortByColumn(1);
    EXPECT_EQ(dialog.rowTexts(0).at(1), QStringLiteral("1x1"));
    // Under text order the maker "Maker A" sorts first and "未設定" sorts last, in row 8 of the nine
    // rows.
    dialog.sortByColumn(4);
    EXPECT_EQ(dialog.rowTexts(0).at(4), QStringLiteral("Maker A"));
    EXPECT_EQ(dialog.rowTexts(8).at(4), QStringLiteral("未設定"));
}

TEST_F(PaperDialogTest, RecentPapersAreListedAndKeptToTwenty) {
    // Adds 24 user papers named 紙00 to 紙23. The two-digit zero padding keeps the names distinct
    // and easy to select by exact name.
    for (int i = 0; i < 24; ++i) {
        auto extra = test::fixturePaper({u"x", u"CD・DVDラベル", nullptr, false, 1});
        extra->setPaperName(QStringLiteral("紙%1").arg(i, 2, 10, QLatin1Char('0')));
        db->savePaper(*extra);
    }
    // Each paper is accepted in a fresh dialog, so every accept pushes one name onto the recent
    // history.
    for (int i = 0; i < 24; ++i) {
        TfrmPaperSelect dialog(*db, setup());
        dialog.selectGenre(0);
        dialog.selectPaper(QStringLiteral("紙%1").arg(i, 2, 10, QLatin1Char('0')));
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    THistoryManager recent;
    recent.setRegistryKey(QStringLiteral("$(UsedPaperHistory)"));
    // The reading manager's limit is set above kRecentLimit so that it cannot trim anything
    // itself. A size of exactly kRecentLimit therefore shows that the dialog trimmed the list.
    recent.setLimit(TfrmPaperSelect::kRecentLimit + 5);
    ASSERT_EQ(recent.items().size(), TfrmPaperSelect::kRecentLimit);
    // With a limit of 20 out of 24 pushes, only 紙04 to 紙23 remain, newest first.
    EXPECT_EQ(recent.items().first(), QStringLiteral("紙23"));
    EXPECT_EQ(recent.items().last(), QStringLiteral("紙04"));

    TfrmPaperSelect dialog(*db, setup());
    dialog.selectGenre(1);
    // The recent genre lists the 20 kept papers, but its first row is 紙04 rather than the
    // history's newest 紙23, so the rows are not in history order.
    EXPECT_EQ(dialog.listedNames().size(), 20);
    EXPECT_EQ(dialog.listedNames().first(), QStringLiteral("紙04"));
    // Back under its own genre the user paper is listed again.
    dialog.selectGenre(6);
    // Genre 6 lists 25 papers: the 24 added here plus the fixture's わたしの用紙.
    EXPECT_EQ(dialog.listedNames().size(), 25);
}

// A document on ラベル小 (2 × 3 faces) with a design on the given face.
std::unique_ptr<TLabelData> documentWithDesignOn(const TPapersV2& db, int face) {
    // Places the document on ラベル小 from the database. A negative face leaves it without any design.
    auto document = std::make_unique<TLabelData>(nullptr);
    document->changePaperFromDatabase(db.getPaper(db.indexOfPaper(QStringLiteral("ラベル小"))), db);
    if (face >= 0) {
        TLORect rect;
        rect.setRect({10, 10, 200, 200});
        TDOList list;
        list.add(&rect);
        // Saves one rectangle as the design of the given face while the local rect and list are
        // still alive.
        document->saveLabelObjects(face, list);
    }
    return document;
}

// A design on face 5 (the sixth of six) has no place on a four-face paper, so the dialog asks
// about losing labels. An eight-face paper only asks about moving them. Face 1 on four faces also
// asks about moving. With no design, no question is asked.
TEST_F(PaperDialogTest, OkAsksAboutDesignsThatWouldBeLost) {
    const struct {
        int designedFace;
        const char16_t* chosen;
        QString question;
    } cases[] = {
        {5, u"4面ラベル", TfrmPaperSelect::kLosesLabels},
        {5, u"DVDケース 8面", TfrmPaperSelect::kMovesLabels},
        {1, u"4面ラベル", TfrmPaperSelect::kMovesLabels},
        {-1, u"4面ラベル", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.chosen).toStdString() + " face " + std::to_string(c.designedFace));
        const auto document = documentWithDesignOn(*db, c.designedFace);
        // Each case runs twice, first answering No and then Yes. The answer is queued before
        // accept, because the fixture's ui replies to the next question with the queued answer.
        for (const int answer : {int(mrNo), int(mrYes)}) {
            TfrmPaperSelect dialog(*db, setup());
            // changePaperOf preselects the document's current paper.
            dialog.changePaperOf(*document);
            EXPECT_EQ(dialog.selectedPaper()->paperName(), QStringLiteral("ラベル小"));
            // The shown paper's maker and group stay chosen under the search genre until a search.
            dialog.selectGenre(0);
            // The document's maker and group are still applied under genre 0, so only ラベル小 shows.
            // The empty search clears them, and then any paper can be chosen.
            EXPECT_EQ(dialog.listedNames(), QStringList{QStringLiteral("ラベル小")});
            dialog.search(QString());
            dialog.selectPaper(QString::fromUtf16(c.chosen));
            // The question count is recorded first so that only the question raised by this accept
            // is checked.
            const qsizetype asked = ui.questions().size();
            ui.answer(answer);
            dialog.accept();
            if (c.question.isEmpty()) {
                ui.answer(mrOk);  // drop the unused answer
                EXPECT_EQ(ui.questions().size(), asked);
                EXPECT_EQ(dialog.result(), QDialog::Accepted);
                // With no question the answer cannot matter, so the Yes round is skipped.
                break;
            }
            ASSERT_EQ(ui.questions().size(), asked + 1);
            EXPECT_EQ(ui.questions().last().text, c.question);
            EXPECT_EQ(ui.questions().last().buttons, (QList{MessageButton::Yes, MessageButton::No}));
            // Yes accepts the dialog and sets separatelyDesign; No rejects it and leaves
            // separatelyDesign off.
            EXPECT_EQ(dialog.result(), answer == mrYes ? QDialog::Accepted : QDialog::Rejected);
            EXPECT_EQ(dialog.separatelyDesign(), answer == mrYes);
        }
    }
}

// The dialog starts from paper 0 for a new document, then the test picks DVDケース 8面 in landscape
// and ticks the default box. Accept writes the name, orientation and design flag to the settings.
TEST_F(PaperDialogTest, TheDefaultPaperIsWrittenToTheSettings) {
    TfrmPaperSelect dialog(*db, setup());
    dialog.chooseForNewDocument(db->getPaper(0), false);
    dialog.selectGenre(3);
    dialog.selectMaker(QStringLiteral("すべてのメーカー"));
    dialog.selectPaper(QStringLiteral("DVDケース 8面"));
    // If the selection did not land on the chosen paper, the failure message lists the rows that
    // were shown.
    ASSERT_EQ(dialog.selectedPaper()->paperName(), QStringLiteral("DVDケース 8面")) << dialog.listedNames().join(u',').toStdString();
    dialog.setLandscape(true);
    dialog.defaultPaperBox().setChecked(true);
    // The flag is written as false first, so reading true afterwards proves that accept wrote it.
    setting::write(setting::DefaultDesign, false);
    dialog.accept();
    EXPECT_EQ(setting::read(setting::DefaultPaperName), QStringLiteral("DVDケース 8面"));
    EXPECT_TRUE(setting::read(setting::DefaultDesign));
    EXPECT_TRUE(setting::read(setting::DefaultLandScape));
    EXPECT_TRUE(dialog.selectedPaper()->landscape());
    EXPECT_TRUE(dialog.separatelyDesign());
    // Choosing a paper for a new document never asks about existing designs.
    EXPECT_TRUE(ui.questions().isEmpty());
}

// Old system paper names are mapped to current papers and their genre. A known user paper is found
// as it is. An unknown non-system paper is adopted into the database under genre 6. The document's
// landscape setting carries over in every case.
TEST_F(PaperDialogTest, OldNamesArePreselectedAndUnknownPapersAdopted) {
    const struct {
        const char16_t* documentPaper;
        bool system;
        const char16_t* shown;
        int genre;
    } cases[] = {
        {u"旧CDラベル", true, u"サンワ LB-CDR001", 2},
        {u"Maker トレイ印刷", true, u"トレイ印刷", 4},
        {u"わたしの用紙", false, u"わたしの用紙", 6},
        {u"よその用紙", false, u"よその用紙", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.documentPaper).toStdString());
        auto paper = test::fixturePaper({c.documentPaper, u"CDラベル", nullptr, c.system, 2});
        paper->setLandscape(true);
        TLabelData document(nullptr);
        document.setPaper(*paper);
        TfrmPaperSelect dialog(*db, setup());
        // changePaperOf finds or adopts the document's paper and preselects it.
        dialog.changePaperOf(document);
        ASSERT_NE(dialog.selectedPaper(), nullptr);
        EXPECT_EQ(dialog.selectedPaper()->paperName(), QString::fromUtf16(c.shown));
        EXPECT_EQ(dialog.genre(), c.genre);
        EXPECT_TRUE(dialog.selectedPaper()->landscape());
    }
    // The adopted paper is in the database now, its old group mapped.
    const int adopted = db->indexOfPaper(QStringLiteral("よその用紙"));
    ASSERT_GE(adopted, 0);
    EXPECT_EQ(db->getPaper(adopted).groupName(), QStringLiteral("CD・DVDラベル"));
}

TEST_F(PaperDialogTest, DeletingTheLastRowSelectsTheNewLastRow) {
    // Adds two user papers so that 紙B becomes the last row of genre 6.
    for (const char16_t* name : {u"紙A", u"紙B"}) {
        auto extra = test::fixturePaper({name, u"CD・DVDラベル", nullptr, false, 1});
        db->savePaper(*extra);
    }
    TfrmPaperSelect dialog(*db, setup());
    dialog.selectGenre(6);
    ASSERT_EQ(dialog.listedNames(), names({u"わたしの用紙", u"紙A", u"紙B"}));
    dialog.selectPaper(QStringLiteral("紙B"));
    EXPECT_TRUE(dialog.button(QStringLiteral("btnDelete"))->isEnabled());
    // Cancel at the confirmation leaves the paper and all three rows in place.
    ui.answer(mrCancel);
    dialog.deleteSelectedPaper();
    EXPECT_EQ(ui.questions().last().text, QStringLiteral("「紙B」を削除します。よろしいですか？"));
    EXPECT_EQ(dialog.listedNames().size(), 3);
    // OK deletes 紙B from the database, and the row that is now last, 紙A, becomes selected.
    ui.answer(mrOk);
    dialog.deleteSelectedPaper();
    EXPECT_EQ(dialog.listedNames(), names({u"わたしの用紙", u"紙A"}));
    EXPECT_EQ(dialog.selectedPaper()->paperName(), QStringLiteral("紙A"));
    EXPECT_LT(db->indexOfPaper(QStringLiteral("紙B")), 0);
    // System papers are not the user's to edit or delete.
    dialog.selectGenre(2);
    EXPECT_FALSE(dialog.button(QStringLiteral("btnDelete"))->isEnabled());
    EXPECT_TRUE(dialog.button(QStringLiteral("btnNew"))->isEnabled());
    // With setup(true), Delete is enabled for system papers and the btnExFunc button is shown. The
    // normal dialog keeps btnExFunc hidden.
    TfrmPaperSelect advanced(*db, setup(true));
    advanced.selectGenre(2);
    EXPECT_TRUE(advanced.button(QStringLiteral("btnDelete"))->isEnabled());
    EXPECT_TRUE(advanced.button(QStringLiteral("btnExFunc"))->isVisibleTo(&advanced));
    EXPECT_FALSE(dialog.button(QStringLiteral("btnExFunc"))->isVisibleTo(&dialog));
}

TEST_F(PaperDialogTest, ThePreviewShowsTheFacesAndDesignsWherePrintingPutsThem) {
    // Stores a 300×100 rectangle as the face-1 design of ラベル小 in the database's extra info under
    // kName, where the preview looks up designs by paper name.
    TImagePaperInfo designs;
    designs.setPaperName(QStringLiteral("ラベル小"));
    TImagePaperInfo::Objects objects;
    auto rect = std::make_unique<TLORect>();
    rect->setRect({0, 0, 300, 100});
    objects.push_back(std::move(rect));
    designs.setObjects(1, std::move(objects));
    db->setExtraInfo(TImageInfoBase::kName, designs);

    TfrmPaperSelect dialog(*db, setup());
    dialog.selectGenre(5);
    // Both orientations are checked on the same dialog, so switching to landscape must rebuild the
    // preview.
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape);
        dialog.setLandscape(landscape);
        const TPaperInfo& paper = *dialog.selectedPaper();
        EXPECT_EQ(paper.landscape(), landscape);
        const TPaperSite& site = dialog.preview().site();
        // The preview's logical width follows the paper's width, which changes with orientation.
        EXPECT_EQ(site.logWidth(), paper.width());
        ASSERT_EQ(site.faceObjects().size(), 6u);
        for (int i = 0; i < 6; ++i) {
            // Each of the six face objects must be a face whose rectangle equals the paper's outer
            // rect for that face index.
            const auto* face = dynamic_cast<const TLOFace*>(site.faceObjects()[std::size_t(i)]);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->rect(), paper.getFaceOuterRect(i)) << i;
        }
        ASSERT_EQ(dialog.preview().designObjects().size(), 1u);
        const auto* shown = dynamic_cast<const TLORect*>(dialog.preview().designObjects().front());
        ASSERT_NE(shown, nullptr);
        const TRect outer = paper.getFaceOuterRect(1);
        // Upright on the face; turned a quarter back on a landscape sheet: (x, y) lands on
        // (y, face height − x).
        const QPoint centre = landscape ? QPoint(outer.left + 50, outer.bottom - 150) : QPoint(outer.left + 150, outer.top + 50);
        const TRect bounds = shown->getBounds();
        // The test compares centres because turning the shape swaps its width and height. The
        // centre of (0,0)-(300,100) is (150,50) upright, and it maps to (50, face height − 150) on
        // a landscape sheet.
        EXPECT_EQ(QPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2), centre);
    }
}

}  // namespace
}  // namespace poremi
