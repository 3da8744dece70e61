/*
 * Drives TfrmAlbumData and its dialogs against a seeded file of three albums, 夏の唄, abc and ＡＢＣ,
 * each by 歌手 with tracks 一, 二 and 三. A scripted UI records message texts and supplies file and
 * yes/no answers. The tests cover committing on cancel, adding and deleting, search and its
 * history, the track buttons, replacement, imports, submission, CSV export and import, and what OK
 * hands back. Each whenShown handler is set up before the click that opens its dialog. Results are
 * read from the screen, from AlbumScreenMemory, or from the file reopened through TAlbums.
 */
#include "music/albumscreen/album_screen.h"

#include "music/albumscreen/album_dialogs.h"
#include "music/albumscreen/album_track_table.h"
#include "music/dialogs/album_export_dialog.h"
#include "music/dialogs/album_import_dialog.h"
#include "music/album_conversion.h"
#include "music/music_classes.h"
#include "music/music_info.h"
#include "tests/support/modal_answer.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>
#include <memory>

namespace poremi {
namespace {

// Returns empty bytes when the file can't be opened, so a byte comparison still works on a missing
// file.
QByteArray contentOf(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT inside a void helper returns only from the helper, so the calling test keeps running
// after a failed open.
void writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList trackTitles(const TAlbumInfo& album) {
    QStringList titles;
    for (int i = 0; i < album.trackCount(); ++i) titles.append(album.tracks()[i].title());
    return titles;
}

class AlbumScreenTest : public ::testing::Test {
protected:
    // Position -1 appends, so the records are 0: 夏の唄, 1: abc and 2: ＡＢＣ.
    void SetUp() override {
        registerMusicClasses();
        folder_ = test::freshFolder(QStringLiteral("album_screen"));
        services_.databaseFile = folder_ + QStringLiteral("/Albums.dat");
        TAlbums albums;
        albums.open(services_.databaseFile, false);
        for (const QString& title : {QStringLiteral("夏の唄"), QStringLiteral("abc"), QStringLiteral("ＡＢＣ")}) {
            TAlbumInfo album;
            album.setTitle(title);
            album.setArtist(QStringLiteral("歌手"));
            for (const QString& track : {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")})
                album.tracks().add().setTitle(track);
            albums.put(album, -1);
        }
        // The history lives in the fixture, and each search is prepended, so first() is the latest
        // entry.
        services_.searchHistory = [this] { return history_; };
        services_.addSearchHistory = [this](const QString& text) { history_.prepend(text); };
    }
    // Each call opens a new screen on the same file and memory, so a later screen sees what an
    // earlier one committed and remembered.
    std::unique_ptr<TfrmAlbumData> screen() { return std::make_unique<TfrmAlbumData>(services_, memory_); }
    // Reads the titles back from the file, which shows what was written rather than what the
    // screen holds.
    QList<QString> storedTitles() {
        TAlbums albums;
        albums.open(services_.databaseFile, true);
        QStringList titles;
        for (int n = 0; n < albums.count(); ++n) titles.append(albums.album(n).title());
        return titles;
    }

    QString folder_;
    AlbumScreenServices services_;
    AlbumScreenMemory memory_;
    QStringList history_;
    test::ScriptedUserInterface ui_;
};

TEST_F(AlbumScreenTest, CancelWithoutEditsLeavesTheDatabaseByteIdenticalAndCancelKeepsEdits) {
    const QByteArray before = contentOf(services_.databaseFile);
    {
        auto form = screen();
        // The records control counts from 0 and the label from 1, so value 1 shows 2/3.
        form->records()->setValue(2);
        form->records()->setValue(1);
        EXPECT_EQ(form->recordLabel()->text(), QStringLiteral("2/3"));
        form->reject();
    }
    EXPECT_EQ(contentOf(services_.databaseFile), before);
    EXPECT_EQ(memory_.currentRecord, 1) << "the record is remembered for the next opening";
    {
        auto form = screen();
        EXPECT_EQ(form->titleBox()->text(), QStringLiteral("abc"));
        // The typed key is added to the text, so the title becomes "abcd".
        QTest::keyClicks(form->titleBox(), QStringLiteral("d"));
        AlbumTrackTable& table = *form->table();
        // Row 2, column 3 is the second track's artist, which the end of the test reads back.
        table.setCurrentIndex(table.model()->index(2, 3));
        table.edit(table.currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(table.indexWidget(table.currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("誰か"));
        form->reject();  // ends the cell edit and commits
        EXPECT_EQ(form->result(), QDialog::Rejected);
    }
    TAlbums albums;
    albums.open(services_.databaseFile, true);
    EXPECT_EQ(albums.album(1).title(), QStringLiteral("abcd"));
    EXPECT_EQ(albums.album(1).tracks()[1].artist(), QStringLiteral("誰か"));
}

TEST_F(AlbumScreenTest, AddsAtTheCurrentPositionAndDeletesEveryAlbumOnlyAfterYes) {
    memory_.currentRecord = 1;
    auto form = screen();
    // Position button 1 is the Current choice. With record 1 current, the blank album goes to
    // index 1, shown as 2/4.
    test::whenShown<TfrmAddAlbum>([](TfrmAddAlbum& dialog) {
        dialog.positions()->button(1)->click();
        dialog.accept();
    });
    form->button(QStringLiteral("アルバム追加"))->click();
    EXPECT_EQ(memory_.addPosition, AlbumAddPosition::Current);
    EXPECT_EQ(form->recordLabel()->text(), QStringLiteral("2/4"));
    EXPECT_EQ(storedTitles(), QStringList({"夏の唄", "", "abc", "ＡＢＣ"}));

    // With No answered, accepting leaves the dialog open and nothing is deleted. With Yes, every
    // album is deleted and one blank album is left.
    test::whenShown<TfrmDeleteAlbum>([this](TfrmDeleteAlbum& dialog) {
        dialog.allButton()->setChecked(true);
        ui_.answer(mrNo);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog open";
        ui_.answer(mrYes);
        dialog.accept();
    });
    form->button(QStringLiteral("アルバム削除"))->click();
    EXPECT_EQ(ui_.texts().last(), QStringLiteral("すべてのアルバムを削除します。よろしいですか？"));
    EXPECT_EQ(form->recordLabel()->text(), QStringLiteral("1/1"));
    EXPECT_EQ(storedTitles(), QStringList({""}));
}

TEST_F(AlbumScreenTest, SearchesVaguelyAndStrictlyAndStaysOpenWithoutAMatch) {
    history_ = {QStringLiteral("前回")};
    auto form = screen();
    test::whenShown<TfrmSearchAlbum>([this](TfrmSearchAlbum& dialog) {
        // The text box starts on the latest history entry.
        EXPECT_EQ(dialog.text()->currentText(), QStringLiteral("前回"));
        dialog.text()->setEditText(QStringLiteral("abc"));
        dialog.searchButton()->click();  // vague: ＡＢＣ
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    form->search();
    EXPECT_EQ(form->recordLabel()->text(), QStringLiteral("3/3"));
    EXPECT_EQ(history_.first(), QStringLiteral("abc"));

    form->records()->setValue(0);
    test::whenShown<TfrmSearchAlbum>([this](TfrmSearchAlbum& dialog) {
        dialog.strictButton()->setChecked(true);
        dialog.text()->setEditText(QStringLiteral("ない"));
        dialog.searchButton()->click();
        // With no match, the dialog stays open and shows the not-found message built from the
        // text.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ui_.texts().last(), QStringLiteral("ないは見つかりませんでした"));
        dialog.text()->setEditText(QStringLiteral("abc"));
        dialog.searchButton()->click();
    });
    form->search();
    // The strict choice is remembered in memory for later searches.
    EXPECT_TRUE(memory_.strictSearch);
    EXPECT_EQ(form->recordLabel()->text(), QStringLiteral("2/3"));

    test::whenShown<TfrmSearchAlbum>([](TfrmSearchAlbum& dialog) {
        // From record 1, the next album with a track 二 is record 2. Its second track sits on row
        // 2, because row 0 is the header.
        dialog.text()->setEditText(QStringLiteral("二"));
        dialog.searchButton()->click();
    });
    form->search();
    EXPECT_EQ(form->recordLabel()->text(), QStringLiteral("3/3"));
    EXPECT_EQ(form->table()->selectedRow(), 2) << "the matching track's row is selected";
}

TEST_F(AlbumScreenTest, TrackButtonsFollowTheSelectedRow) {
    auto form = screen();
    AlbumTrackTable& table = *form->table();
    const auto enabled = [&](const char* caption) { return form->button(QString::fromUtf8(caption))->isEnabled(); };
    // Row 1 is the first track, so it can't move up.
    table.setCurrentIndex(table.model()->index(1, 1));
    EXPECT_FALSE(enabled("上へ移動"));
    EXPECT_TRUE(enabled("下へ移動"));
    form->button(QStringLiteral("下へ移動"))->click();
    EXPECT_EQ(table.selectedRow(), 2);
    EXPECT_TRUE(enabled("上へ移動"));
    // The selection followed the move to row 2, so the blank is inserted before 一.
    form->button(QStringLiteral("トラック挿入"))->click();
    EXPECT_EQ(trackTitles(form->model().editCopy()), QStringList({"二", "", "一", "三"}));
    // Row 4 is the last of four tracks, so it can't move down, and deleting it removes 三.
    table.setCurrentIndex(table.model()->index(4, 1));
    EXPECT_FALSE(enabled("下へ移動"));
    form->button(QStringLiteral("トラック削除"))->click();
    EXPECT_EQ(trackTitles(form->model().editCopy()), QStringList({"二", "", "一"}));
    // With three tracks, row 4 is the empty row and row 5 lies past it.
    table.setCurrentIndex(table.model()->index(5, 1));
    EXPECT_FALSE(enabled("トラック挿入")) << "beyond the tracks";
}

TEST_F(AlbumScreenTest, ReplaceGoesThroughTheHandedDialog) {
    QStringList seen;
    // The service gets the screen's lines and returns the edited ones, which the screen puts back
    // into the fields.
    services_.replaceLines = [&seen](const QStringList& lines, QWidget*) -> std::optional<QStringList> {
        seen = lines;
        QStringList replaced = lines;
        for (QString& line : replaced) line.replace(QStringLiteral("一"), QStringLiteral("壱"));
        return replaced;
    };
    auto form = screen();
    form->button(QStringLiteral("文字置換え"))->click();
    // The tracks have no time, artist or album, so each line ends in three tabs.
    EXPECT_EQ(seen, QStringList({"夏の唄", "歌手", "一\t\t\t", "二\t\t\t", "三\t\t\t"}));
    EXPECT_EQ(trackTitles(form->model().editCopy()), QStringList({"壱", "二", "三"}));
}

TEST_F(AlbumScreenTest, ImportsFillTheEditCopyAndFailuresLeaveItAlone) {
    // The screen keeps the existing title and appends the CD track after the three. A length of 61
    // shows as 1:01.
    services_.readCdText = [](TMusicInfo& music, QWidget*) {
        music.setTitle(QStringLiteral("CDの題"));
        music.add(TMusicRec{{}, QStringLiteral("CD曲"), {}, 61});
        return true;
    };
    TAlbumInfo found;
    found.setTitle(QStringLiteral("見つかった"));
    services_.lookUpAlbum = [&found](QWidget*, const std::function<void(const FoundAlbum&)>& take) {
        take(FoundAlbum{&found, QStringLiteral("7d1d7a8e-1c3b-4f7e-9a0b-2f4c6d8e0a1b")});
    };
    auto form = screen();
    form->button(QStringLiteral("CD TEXT"))->click();
    EXPECT_EQ(form->titleBox()->text(), QStringLiteral("夏の唄")) << "a title is filled only where empty";
    EXPECT_EQ(trackTitles(form->model().editCopy()), QStringList({"一", "二", "三", "CD曲"}));
    EXPECT_EQ(form->model().editCopy().tracks()[3].time(), QStringLiteral("1:01"));

    const QString playlist = folder_ + QStringLiteral("/list.m3u");
    // The EXTINF title becomes a track even though missing.mp3 doesn't exist.
    writeFile(playlist, "#EXTM3U\r\n#EXTINF:245,Song A\r\nmissing.mp3\r\n");
    ui_.answerFile(playlist);
    form->extraAction(QStringLiteral("MP3プレイリストからのインポート(&P)..."))->trigger();
    EXPECT_EQ(ui_.fileQuestions().last().title, QStringLiteral("プレイリストファイルの選択"));
    EXPECT_EQ(trackTitles(form->model().editCopy()).last(), QStringLiteral("Song A"));
    // Reading a missing playlist fails with a message and adds no track, so the count stays at
    // five.
    ui_.answerFile(folder_ + QStringLiteral("/none.m3u"));
    form->extraAction(QStringLiteral("MP3プレイリストからのインポート(&P)..."))->trigger();
    EXPECT_EQ(ui_.fileQuestions().last().fileName, playlist) << "opens on the playlist chosen last";
    EXPECT_EQ(ui_.texts().last(), QStringLiteral("プレイリストの読み込みに失敗したか、内容が正しくありません"));
    EXPECT_EQ(form->model().editCopy().trackCount(), 5);

    const QString music = test::freshFolder(QStringLiteral("album_screen_folder"));
    // A file that isn't audio still adds one track when chosen in the folder.
    writeFile(music + QStringLiteral("/01 はじまり.mp3"), "not audio");
    ui_.answerFile(music + QStringLiteral("/01 はじまり.mp3"));
    form->button(QStringLiteral("フォルダ"))->click();
    EXPECT_EQ(form->model().editCopy().trackCount(), 6);

    // The found release id reaches the file for record 0 when the screen is rejected, because
    // reject commits.
    form->button(QStringLiteral("CDDB取得"))->click();
    EXPECT_EQ(form->titleBox()->text(), QStringLiteral("見つかった"));
    EXPECT_EQ(form->model().editCopy().trackCount(), 0) << "the found album replaces the edit copy whole";
    form->reject();
    TAlbums albums;
    albums.open(services_.databaseFile, true);
    EXPECT_EQ(albums.releaseId(0), QStringLiteral("7d1d7a8e-1c3b-4f7e-9a0b-2f4c6d8e0a1b"));
}

TEST_F(AlbumScreenTest, SubmissionIsRefusedUntilEveryTitleIsSet) {
    int submitted = 0;
    services_.submitAlbum = [&submitted](const TAlbumInfo&, QWidget*) { ++submitted; };
    auto form = screen();
    // A time on row 5 creates tracks 4 and 5 with no titles. Submission is refused until both get
    // titles.
    form->model().setCellText(5, 2, QStringLiteral("3:00"));
    form->button(QStringLiteral("CDDB登録"))->click();
    EXPECT_EQ(ui_.texts().last(), QStringLiteral("タイトル・アーティスト・各トラックタイトルは、必ず設定してください"));
    EXPECT_EQ(submitted, 0);
    form->model().setCellText(4, 1, QStringLiteral("四"));
    form->model().setCellText(5, 1, QStringLiteral("五"));
    form->button(QStringLiteral("CDDB登録"))->click();
    EXPECT_EQ(submitted, 1);
}

TEST_F(AlbumScreenTest, CsvExportAndImportRunOnTheCommittedDatabase) {
    const QString target = folder_ + QStringLiteral("/out.csv");
    auto form = screen();
    // The "!" typed into the artist box only reaches the CSV if the screen commits before
    // exporting.
    QTest::keyClicks(form->artistBox(), QStringLiteral("!"));
    test::whenShown<TfrmAlbumExportCSV>([this, &target](TfrmAlbumExportCSV& dialog) {
        ui_.answerFile(target);
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("参照(&R)...")) button->click();
        dialog.accept();
    });
    form->extraAction(QStringLiteral("CSVファイルへのエクスポート(&X)..."))->trigger();
    EXPECT_TRUE(contentOf(target).contains("!")) << "the edits were committed before the export";

    // Importing adds a record at the end, and the label then shows 1/4.
    form->records()->setValue(2);
    test::whenShown<TfrmAlbumImportCSV>([this, &target](TfrmAlbumImportCSV& dialog) {
        // Waits for the second file question: the export's browse, then the import's file choice.
        QTRY_COMPARE(ui_.fileQuestions().size(), 2);
        auto* fields = dialog.findChild<QListWidget*>(QStringLiteral("fields"));
        auto* items = dialog.findChild<QListWidget*>(QStringLiteral("items"));
        // Maps CSV item n to field n for the first five pairs.
        for (int item = 0; item < 5; ++item) {
            items->setCurrentRow(item);
            fields->setCurrentRow(item);
            dialog.findChild<QPushButton*>(QStringLiteral("map"))->click();
        }
        dialog.accept();
    });
    ui_.answerFile(target);
    form->extraAction(QStringLiteral("CSVファイルからのインポート(&I)..."))->trigger();
    EXPECT_EQ(form->recordLabel()->text(), QStringLiteral("1/4"));
    EXPECT_EQ(storedTitles().last(), QStringLiteral("夏の唄"));
}

TEST_F(AlbumScreenTest, OkHandsTheAlbumOrTheChosenLines) {
    {
        auto form = screen();
        // In selection mode, OK accepts at once with the current album.
        form->setSelectionMode(true);
        form->accept();
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(form->album().title(), QStringLiteral("夏の唄"));
    }
    auto form = screen();
    // Outside selection mode, OK opens the selection dialog, and rejecting that dialog leaves the
    // screen open.
    test::whenShown<TfrmSelectAlbumInfo>([](TfrmSelectAlbumInfo& dialog) { dialog.reject(); });
    form->accept();
    EXPECT_NE(form->result(), QDialog::Accepted) << "a cancelled selection keeps the screen open";
    // Unchecking item 1 clears bit 1 of the mask, so 0x7F becomes 0x7D. The separator is
    // remembered as its typed text, タブ.
    test::whenShown<TfrmSelectAlbumInfo>([](TfrmSelectAlbumInfo& dialog) {
        dialog.items()[1]->setChecked(false);
        dialog.separator()->setEditText(QStringLiteral("タブ"));
        dialog.orders()->button(1)->click();
        dialog.accept();
    });
    form->accept();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->resultLines().first(), QStringLiteral("夏の唄"));
    EXPECT_EQ(form->resultLines().size(), 4);
    EXPECT_EQ(memory_.lineSeparator, QStringLiteral("タブ"));
    EXPECT_EQ(memory_.lineOrder, 1);
    EXPECT_EQ(memory_.lineItems, 0x7D);
}

TEST(AlbumSelectionDialog, EveryOrderAndSeparatorGivesTheTrackListLines) {
    registerMusicClasses();
    TAlbumInfo album;
    album.setTitle(QStringLiteral("盤"));
    TTrackInfo& track = album.tracks().add();
    track.setTitle(QStringLiteral("曲"));
    track.setTime(QStringLiteral("3:00"));
    track.setArtist(QStringLiteral("歌手"));
    track.setAlbum(QStringLiteral("盤"));
    AlbumScreenMemory memory;
    TfrmSelectAlbumInfo dialog(album, memory);
    const QList<QPair<QString, QString>> separators{
        {QStringLiteral("スペース"), QStringLiteral(" ")}, {QStringLiteral("タブ"), QStringLiteral("\t")},
        {QStringLiteral("／"), QStringLiteral("／")}, {QString(), QString()}};
    // For each of six orders and four separator texts, the dialog's lines must equal
    // AlbumToTextLines with all seven items (0x7F). スペース stands for a space, タブ for a tab, and any
    // other text is used as typed.
    for (int order = 0; order < 6; ++order) {
        for (const auto& [text, separator] : separators) {
            dialog.orders()->button(order)->click();
            dialog.separator()->setEditText(text);
            TASOptRec options;
            options.items = 0x7F;
            options.order = order;
            options.separator = separator;
            EXPECT_EQ(dialog.lines(), AlbumToTextLines(album, options)) << order << text.toStdString();
            EXPECT_EQ(dialog.preview()->toPlainText(), dialog.lines().join(u'\n'));
        }
    }
    dialog.orders()->button(3)->click();
    dialog.separator()->setEditText(QStringLiteral("・"));
    // Order 3 with "・" puts the number, artist, title, time and album in that order on the track
    // line.
    EXPECT_EQ(dialog.lines().last(), QStringLiteral("1.歌手・曲・3:00・盤"));
    EXPECT_EQ(memory.lineOrder, 3);
}

}  // namespace
}  // namespace poremi
