// The album CSV dialogs driven as a user would: columns moved and left out, the preview, the
// remembered choices, the file written or refused; a file read, items mapped onto fields and
// the albums appended, also when the file breaks off.

#include "base/text_codec.h"
#include "music/albums.h"
#include "music/dialogs/album_export_dialog.h"
#include "music/dialogs/album_import_dialog.h"
#include "music/music_classes.h"
#include "tests/support/dialog_picture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Gives an empty array when the file cannot be opened, so a file that was never written compares
// unequal to any expected content.
QByteArray contentOf(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from this helper; the bytes reach disk when out is
// destroyed at the end of the function, before any dialog reads them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

// Matches the visible text exactly, including the & mnemonic marker, and returns nullptr when no
// button carries that text.
QPushButton* buttonNamed(QWidget& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// Takes the Ok button of the first QDialogButtonBox under the dialog.
QPushButton* okOf(QWidget& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

QCheckBox* checkBoxNamed(QWidget& dialog, const QString& text) {
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (box->text() == text) return box;
    return nullptr;
}

// Collects the row texts in display order so a column or item order can be compared as one list.
QStringList rows(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
    return texts;
}

// Each test starts with an album file holding two albums, Best then Second, each with one 4:05
// track by Group.
class AlbumCsvDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        registerMusicClasses();
        folder_ = test::freshFolder(QStringLiteral("csv_dialogs"));
        // The counts checked later (two albums, then three after an import) assume this file
        // starts with only the albums put below.
        albums_.open(folder_ + QStringLiteral("/Albums.dat"), false);
        for (const char* title : {"Best", "Second"}) {
            TAlbumInfo album;
            album.setTitle(QString::fromUtf8(title));
            album.setArtist(QStringLiteral("Group"));
            TTrackInfo& track = album.tracks().add();
            track.setTitle(QStringLiteral("Song"));
            track.setTime(QStringLiteral("4:05"));
            track.setArtist(QStringLiteral("Group"));
            track.setAlbum(QString::fromUtf8(title));
            // Index -1 appends, so Best is record 0 and Second record 1, which the export tests
            // rely on.
            albums_.put(album, -1);
        }
    }

    QString folder_;
    TAlbums albums_;
};

TEST_F(AlbumCsvDialogs, ExportColumnsMoveWithTheirChecksAndThePreviewFollows) {
    // The choices outlive the dialog, so the second dialog below shows what the first one stored
    // in them.
    AlbumCsvExportChoices choices;
    {
        // Record 1 is Second, which is why the preview's album row and track row name Second.
        TfrmAlbumExportCSV dialog(albums_, 1, choices);
        auto* columns = dialog.findChild<QListWidget*>(QStringLiteral("columns"));
        auto* up = dialog.findChild<QPushButton*>(QStringLiteral("up"));
        auto* down = dialog.findChild<QPushButton*>(QStringLiteral("down"));
        // The preview is the header row (its first cell empty for No.), the album row, then one
        // line per track, joined with plain newlines.
        EXPECT_EQ(dialog.previewText(),
                  QStringLiteral(",タイトル,時間,アーティスト,アルバム\nアルバム,Second,,Group,\n1,Song,4:05,Group,Second"));
        EXPECT_FALSE(okOf(dialog)->isEnabled()) << "no file yet";
        EXPECT_FALSE(up->isEnabled());

        // No. is unchecked before any move so the test can see the check travel with its row.
        columns->item(0)->setCheckState(Qt::Unchecked);  // "No." left out before any move
        // Two clicks on up take 時間 from row 2 to row 0, where up disables and down enables.
        columns->setCurrentRow(2);                       // "時間"
        QTest::mouseClick(up, Qt::LeftButton);
        QTest::mouseClick(up, Qt::LeftButton);
        EXPECT_EQ(rows(*columns), (QStringList{"時間", "No.", "タイトル", "アーティスト", "アルバム"}));
        EXPECT_FALSE(up->isEnabled());
        EXPECT_TRUE(down->isEnabled());
        EXPECT_EQ(columns->item(1)->checkState(), Qt::Unchecked) << "the check travels with its column";
        // The track line follows the new column order and drops the unchecked No. column.
        EXPECT_EQ(dialog.previewText().split(QLatin1Char('\n')).last(), QStringLiteral("4:05,Song,Group,Second"));

        checkBoxNamed(dialog, QStringLiteral("1レコード目に項目名を付ける(&I)"))->setChecked(false);
        auto* record = dialog.findChild<QScrollBar*>(QStringLiteral("record"));
        // The record scroll bar is enabled only while all albums are exported, since only then can
        // the preview step through other records.
        EXPECT_FALSE(record->isEnabled());
        checkBoxNamed(dialog, QStringLiteral("すべてのアルバムを出力する(&A)"))->setChecked(true);
        EXPECT_TRUE(record->isEnabled());
        // Record 0 shows Best in the preview.
        record->setValue(0);
        EXPECT_TRUE(dialog.previewText().contains(QStringLiteral("Best")));
        checkBoxNamed(dialog, QStringLiteral("すべてのアルバムを出力する(&A)"))->setChecked(false);
        // Turning all albums off puts the bar back on the record the dialog was opened with.
        EXPECT_EQ(record->value(), 1) << "back to the current record";

        dialog.findChild<QLineEdit*>()->setText(folder_ + QStringLiteral("/out.csv"));
        EXPECT_TRUE(okOf(dialog)->isEnabled());
        // With every column unchecked OK disables even though a file name is set.
        for (int i = 0; i < columns->count(); ++i) columns->item(i)->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(okOf(dialog)->isEnabled()) << "at least one column";
        // Row 0 is now 時間, so the stored inclusion is 時間 on and No. off; the reopened dialog shows
        // this in the default order.
        columns->item(0)->setCheckState(Qt::Checked);
    }
    // Inclusion, options and file are remembered; the order starts over.
    TfrmAlbumExportCSV again(albums_, 0, choices);
    auto* columns = again.findChild<QListWidget*>(QStringLiteral("columns"));
    // Inclusion is remembered per column, but the order returns to the default.
    EXPECT_EQ(rows(*columns), (QStringList{"No.", "タイトル", "時間", "アーティスト", "アルバム"}));
    EXPECT_EQ(columns->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(columns->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(checkBoxNamed(again, QStringLiteral("1レコード目に項目名を付ける(&I)"))->isChecked());
    EXPECT_EQ(again.findChild<QLineEdit*>()->text(), folder_ + QStringLiteral("/out.csv"));
}

TEST_F(AlbumCsvDialogs, ExportWritesTheChosenAlbumsOrSaysTheFileCouldNotBeMade) {
    // With allAlbums already set, accepting writes every album, not only the current record 0.
    AlbumCsvExportChoices choices;
    choices.allAlbums = true;
    // The scripted interface answers file questions with the queued path and records each question
    // and each message shown.
    test::ScriptedUserInterface ui;
    const QString target = folder_ + QStringLiteral("/all.csv");
    {
        TfrmAlbumExportCSV dialog(albums_, 0, choices);
        ui.answerFile(target);
        // One click asks one question; the filter is written as description|pattern pairs and
        // overwriting is prompted.
        QTest::mouseClick(buttonNamed(dialog, QStringLiteral("参照(&R)...")), Qt::LeftButton);
        ASSERT_EQ(ui.fileQuestions().size(), 1);
        EXPECT_EQ(ui.fileQuestions()[0].title, QStringLiteral("CSV出力先ファイルの選択"));
        EXPECT_EQ(ui.fileQuestions()[0].filter, QStringLiteral("CSVファイル(*.csv)|*.csv|すべてのファイル(*.*)|*.*"));
        EXPECT_TRUE(ui.fileQuestions()[0].overwritePrompt);
        // Accepting writes the file at once and reports success through the scripted interface.
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("正常にCSVファイルへ出力しました")});
    // The file is CP932 with CRLF line ends, and with all albums each album repeats the header row
    // before its album row and tracks.
    EXPECT_EQ(contentOf(target), cp932::encode(QStringLiteral(
                                     ",タイトル,時間,アーティスト,アルバム\r\nアルバム,Best,,Group,\r\n1,Song,4:05,Group,Best\r\n"
                                     ",タイトル,時間,アーティスト,アルバム\r\nアルバム,Second,,Group,\r\n1,Song,4:05,Group,Second\r\n")));

    // A path under a folder that does not exist cannot be created: the dialog reports failure and
    // no file appears.
    choices.fileName = folder_ + QStringLiteral("/missing/folder/x.csv");
    TfrmAlbumExportCSV refused(albums_, 0, choices);
    refused.accept();
    EXPECT_EQ(ui.texts().last(), QStringLiteral("ファイルの作成に失敗しました"));
    EXPECT_FALSE(QFile::exists(choices.fileName));
}

TEST_F(AlbumCsvDialogs, ImportBrowsesAtOnceMapsItemsAndAppendsTheAlbums) {
    const QString source = folder_ + QStringLiteral("/in.csv");
    // The first track title is quoted so its comma stays inside item 2.
    writeFile(source, cp932::encode(QStringLiteral("アルバム,Third,,Band,\r\n1,\"a,b\",1:00,Band,Third\r\n2,c,2:00,Band,Third\r\n")));
    test::ScriptedUserInterface ui;
    ui.answerFile(source);
    TfrmAlbumImportCSV dialog(albums_);
    // Showing the dialog alone asks for the file, so QTRY_COMPARE spins the event loop until the
    // question arrives.
    dialog.show();
    QTRY_COMPARE(ui.fileQuestions().size(), 1);
    EXPECT_EQ(ui.fileQuestions()[0].title, QStringLiteral("入力元CSVファイルの選択"));

    auto* fields = dialog.findChild<QListWidget*>(QStringLiteral("fields"));
    auto* items = dialog.findChild<QListWidget*>(QStringLiteral("items"));
    auto* map = dialog.findChild<QPushButton*>(QStringLiteral("map"));
    auto* unmap = dialog.findChild<QPushButton*>(QStringLiteral("unmap"));
    EXPECT_EQ(rows(*fields), (QStringList{"項目1：アルバム", "項目2：Third", "項目3：", "項目4：Band", "項目5："}));
    EXPECT_FALSE(okOf(dialog)->isEnabled());
    EXPECT_FALSE(unmap->isEnabled());
    // The line scroll bar picks which file line the fields preview.
    dialog.findChild<QScrollBar*>(QStringLiteral("line"))->setValue(1);
    EXPECT_EQ(fields->item(1)->text(), QStringLiteral("項目2：\"a,b\"")) << "the preview keeps the quotes";

    // Item i goes to field i; map stays enabled each time because neither side is mapped yet.
    for (int item = 0; item < 5; ++item) {
        items->setCurrentRow(item);
        fields->setCurrentRow(item);
        ASSERT_TRUE(map->isEnabled()) << item;
        QTest::mouseClick(map, Qt::LeftButton);
    }
    // Each item row shows its name and the field it now reads.
    EXPECT_EQ(rows(*items), (QStringList{"No.：項目1", "タイトル：項目2", "時間：項目3", "アーティスト：項目4", "アルバム：項目5"}));
    // A mapped field is shown in bold.
    EXPECT_TRUE(fields->item(0)->font().bold());
    items->setCurrentRow(1);
    fields->setCurrentRow(0);
    // Field 0 already belongs to No., so map refuses it; unmap frees タイトル's field 2, which loses
    // its bold, and mapping it back enables OK.
    EXPECT_FALSE(map->isEnabled()) << "a field already mapped";
    EXPECT_TRUE(unmap->isEnabled());
    QTest::mouseClick(unmap, Qt::LeftButton);
    EXPECT_FALSE(fields->item(1)->font().bold());
    fields->setCurrentRow(1);
    QTest::mouseClick(map, Qt::LeftButton);
    EXPECT_TRUE(okOf(dialog)->isEnabled());

    dialog.accept();
    // The new album becomes record 2 after Best and Second, and the quotes around a,b are removed
    // on import.
    EXPECT_EQ(dialog.albumsAdded(), 1);
    ASSERT_EQ(albums_.count(), 3);
    EXPECT_EQ(albums_.album(2).title(), QStringLiteral("Third"));
    ASSERT_EQ(albums_.album(2).trackCount(), 2);
    EXPECT_EQ(albums_.album(2).tracks()[0].title(), QStringLiteral("a,b"));
    ASSERT_FALSE(ui.texts().isEmpty());
    EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("正常にCSVファイルから入力しました"))) << ui.texts().last().toStdString();
}

TEST_F(AlbumCsvDialogs, ImportThatBreaksOffKeepsTheAlbumsBeforeAndAnUnreadableFileDisablesOk) {
    const QString source = folder_ + QStringLiteral("/broken.csv");
    // Raw bytes without CP932 encoding; the fifth line has only one item, so a mapping that needs
    // item 2 fails there.
    writeFile(source, QByteArray("アルバム,A\r\n1,t\r\nアルバム,B\r\n1,u\r\nshort\r\n"));
    test::ScriptedUserInterface ui;
    ui.answerFile(source);
    TfrmAlbumImportCSV dialog(albums_);
    // browse is called directly; the dialog is never shown.
    dialog.browse();
    auto* fields = dialog.findChild<QListWidget*>(QStringLiteral("fields"));
    auto* items = dialog.findChild<QListWidget*>(QStringLiteral("items"));
    // Only No. and タイトル are mapped, so every line must have items 1 and 2.
    for (int item = 0; item < 2; ++item) {
        items->setCurrentRow(item);
        fields->setCurrentRow(item);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("map")), Qt::LeftButton);
    }
    dialog.accept();
    EXPECT_TRUE(ui.texts().last().startsWith(QStringLiteral("CSVファイルからの入力に失敗しました")))
        << ui.texts().last().toStdString();
    EXPECT_TRUE(ui.texts().last().contains(QStringLiteral("5行目に項目2がありません")));
    ASSERT_EQ(albums_.count(), 3) << "album A stays, B was under construction";
    EXPECT_EQ(albums_.album(2).title(), QStringLiteral("A"));

    // A file that does not exist leaves the fields empty and OK disabled, after a read failure
    // message.
    ui.answerFile(folder_ + QStringLiteral("/nothing.csv"));
    TfrmAlbumImportCSV unreadable(albums_);
    unreadable.browse();
    EXPECT_EQ(ui.texts().last(), QStringLiteral("ファイルの読み込みに失敗しました"));
    EXPECT_EQ(unreadable.findChild<QListWidget*>(QStringLiteral("fields"))->count(), 0);
    EXPECT_FALSE(okOf(unreadable)->isEnabled());
}

TEST(AlbumCsvDialogPicture, BothDialogsUnderX) {
    registerMusicClasses();
    const QString folder = test::freshFolder(QStringLiteral("csv_pictures"));
    TAlbums albums;
    albums.open(folder + QStringLiteral("/Albums.dat"), false);
    TAlbumInfo album;
    album.setTitle(QStringLiteral("ベスト・アルバム"));
    album.setArtist(QStringLiteral("歌手"));
    // Twelve tracks with times 3:10 to 3:21 give the export preview more lines than fit.
    for (int i = 0; i < 12; ++i) {
        TTrackInfo& track = album.tracks().add();
        track.setTitle(QStringLiteral("曲 %1").arg(i + 1));
        track.setTime(QStringLiteral("3:%1").arg(i + 10));
        track.setArtist(QStringLiteral("歌手"));
        track.setAlbum(QStringLiteral("ベスト・アルバム"));
    }
    albums.put(album, -1);
    const QString source = folder + QStringLiteral("/in.csv");
    writeFile(source, cp932::encode(QStringLiteral(",タイトル,時間,アーティスト,アルバム\r\nアルバム,ベスト,,歌手,\r\n")));
    test::ScriptedUserInterface ui;
    ui.answerFile(source);

    AlbumCsvExportChoices choices;
    // A Japanese file name so the picture shows it in the file field.
    choices.fileName = folder + QStringLiteral("/アルバム一覧.csv");
    TfrmAlbumExportCSV exportDialog(albums, 0, choices);
    TfrmAlbumImportCSV importDialog(albums);
    const QList<QPair<QDialog*, QString>> dialogs{{&exportDialog, QStringLiteral("album_export")},
                                                   {&importDialog, QStringLiteral("album_import")}};
    for (const auto& [dialog, name] : dialogs) {
        // Each dialog keeps its size hint but is at least 560 by 400.
        dialog->resize(dialog->sizeHint().expandedTo(QSize(560, 400)));
        test::keepDialogPicture(*dialog, name);
    }
    // browse is never called in this test, so the single question came from the import dialog's
    // own steps.
    EXPECT_EQ(ui.fileQuestions().size(), 1) << "the import asked for its file by itself";
}

}  // namespace
}  // namespace poremi
