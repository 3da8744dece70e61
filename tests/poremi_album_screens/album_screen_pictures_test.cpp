/*
 * Builds the album screen and its search and selection dialogs on a database holding the same
 * thirty-track album twice, with long Japanese titles. At 800x600 it checks that each column
 * header, the widest time and every button caption fit, and that the columns fill the table.
 * keepDialogPicture keeps a picture of each window for inspection.
 */
#include "music/albumscreen/album_dialogs.h"
#include "music/albumscreen/album_screen.h"
#include "music/albumscreen/album_track_table.h"
#include "music/music_classes.h"
#include "tests/support/dialog_picture.h"
#include "tests/support/test_environment.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Six names cycle over thirty tracks. Minutes run from 3 to 11 as 3 + i % 9, and seconds are i*7 %
// 60 padded to two digits, so index 29 gives 5:23.
void fillThirtyTracks(TAlbumInfo& album) {
    album.setTitle(QStringLiteral("日本の四季を彩る名曲集　第一集"));
    album.setArtist(QStringLiteral("東京フィルハーモニー交響楽団"));
    const QStringList names{QStringLiteral("春の海"), QStringLiteral("荒城の月"), QStringLiteral("さくらさくら（変奏曲）"),
                            QStringLiteral("夏は来ぬ"), QStringLiteral("赤とんぼ"), QStringLiteral("冬景色")};
    for (int i = 0; i < 30; ++i) {
        TTrackInfo& track = album.tracks().add();
        track.setTitle(QStringLiteral("%1 第%2番").arg(names[i % names.size()]).arg(i + 1));
        track.setTime(QStringLiteral("%1:%2").arg(3 + i % 9).arg(i * 7 % 60, 2, 10, QLatin1Char('0')));
        track.setArtist(QStringLiteral("東京フィルハーモニー交響楽団"));
        track.setAlbum(album.title());
    }
}

class AlbumScreenPictures : public ::testing::Test {
protected:
    void SetUp() override {
        registerMusicClasses();
        services_.databaseFile = test::freshFolder(QStringLiteral("album_screen_pictures")) + QStringLiteral("/Albums.dat");
        TAlbums albums;
        albums.open(services_.databaseFile, false);
        fillThirtyTracks(album_);
        albums.put(album_, -1);
        // The same album is put twice, so the screen has two records to page between.
        albums.put(album_, -1);
    }
    AlbumScreenServices services_;
    AlbumScreenMemory memory_;
    TAlbumInfo album_;
};

TEST_F(AlbumScreenPictures, ThirtyJapaneseTracksAt800x600UnderX) {
    TfrmAlbumData screen(services_, memory_);
    screen.resize(800, 600);
    screen.table()->selectRow(3);
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    AlbumTrackTable& table = *screen.table();
    // Every column header and the widest time fit their columns, and the columns fill the table.
    const QFontMetrics metrics(table.font());
    int total = 0;
    // Each header text plus 8 pixels must fit its column, and the five widths must add up to
    // exactly the viewport width.
    for (int column = 0; column < 5; ++column) {
        const int width = table.columnWidth(column);
        total += width;
        EXPECT_LE(metrics.horizontalAdvance(AlbumScreenModel::headerText(column)) + 8, width) << column;
    }
    EXPECT_EQ(total, table.viewport()->width());
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("11:59")) + 8, table.columnWidth(2));
    EXPECT_EQ(table.model()->rowCount(), 32) << "the header, 30 tracks and one empty row";
    // A button narrower than its size hint would clip its caption.
    for (QWidget* widget : screen.findChildren<QPushButton*>())
        EXPECT_GE(widget->width(), widget->sizeHint().width()) << widget->property("text").toString().toStdString();
    test::keepDialogPicture(screen, QStringLiteral("album_screen_800x600"));
}

TEST_F(AlbumScreenPictures, SearchAndSelectionDialogsUnderX) {
    // The search callback never finds anything. The dialog is only pictured here, not searched.
    TfrmSearchAlbum search(memory_, {QStringLiteral("荒城の月"), QStringLiteral("abc")},
                           [](const QString&, QProgressBar&) { return false; });
    test::keepDialogPicture(search, QStringLiteral("album_search"));
    TfrmSelectAlbumInfo selection(album_, memory_);
    selection.separator()->setEditText(QStringLiteral("・"));
    test::keepDialogPicture(selection, QStringLiteral("album_selection"));
}

}  // namespace
}  // namespace poremi
