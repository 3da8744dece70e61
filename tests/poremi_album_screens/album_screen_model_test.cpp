/*
 * Tests AlbumScreenModel on its own, with no widgets, against album files built in fresh folders.
 * The tests cover clamping the remembered record, storing edits on paging, adding and deleting
 * albums, editing the track grid, line replacement, the submission check, search and the column
 * width split. Each test seeds a file through TAlbums and albumOf, then opens a model on that file
 * with the fixture's AlbumScreenMemory. The memory supplies the starting record and the add rules,
 * and the model's writes are checked by reading albums() or the file's bytes.
 */
#include "music/albumscreen/album_screen_model.h"

#include "music/music_classes.h"
#include "music/music_info.h"
#include "tests/support/test_environment.h"

#include <QtCore/QFile>
#include <memory>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Builds an album with the given title and artist and one track per name, each with only its title
// set. It is returned by pointer, so callers pass *album to put.
std::unique_ptr<TAlbumInfo> albumOf(const QString& title, const QString& artist = {}, const QStringList& tracks = {}) {
    auto album = std::make_unique<TAlbumInfo>();
    album->setTitle(title);
    album->setArtist(artist);
    for (const QString& name : tracks) album->tracks().add().setTitle(name);
    return album;
}

// Reads the whole file, or returns empty bytes if the file can't be opened. Comparing two reads
// shows whether anything was written in between.
QByteArray bytesOf(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AlbumScreenModelTest : public ::testing::Test {
protected:
    // The music classes are registered before each test builds or reads an album.
    void SetUp() override { registerMusicClasses(); }
    // A database of albums titled as given.
    QString databaseOf(const QStringList& titles) {
        const QString name = test::freshFolder(QStringLiteral("album_screen_model")) + QStringLiteral("/Albums.dat");
        TAlbums albums;
        albums.open(name, false);
        // Position -1 adds at the end, so the records come back in the order of the titles given.
        for (const QString& title : titles) albums.put(*albumOf(title), -1);
        return name;
    }
    // Each test may set this memory before opening a model on it. The model reads currentRecord,
    // addPosition and copyWhenAdding from it.
    AlbumScreenMemory memory;
};

TEST_F(AlbumScreenModelTest, AMissingDatabaseOpensWithOneBlankAlbum) {
    const QString name = test::freshFolder(QStringLiteral("album_screen_missing")) + QStringLiteral("/Albums.dat");
    // Record 7 is remembered but no file exists, yet the model still opens on a single default
    // album, labelled 1/1.
    memory.currentRecord = 7;
    AlbumScreenModel model(name, memory);
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(model.recordLabel(), QStringLiteral("1/1"));
    EXPECT_TRUE(model.editCopy().sameAs(TAlbumInfo()));
}

TEST_F(AlbumScreenModelTest, ARememberedRecordBeyondTheLastShowsTheLast) {
    // Nine is past the three records, so the model shows the last one, index 2, titled "c".
    memory.currentRecord = 9;
    AlbumScreenModel model(databaseOf({"a", "b", "c"}), memory);
    EXPECT_EQ(model.current(), 2);
    EXPECT_EQ(model.editCopy().title(), QStringLiteral("c"));
}

TEST_F(AlbumScreenModelTest, PagingStoresTypedEditsAndWritesNothingForAnUnchangedAlbum) {
    const QString name = databaseOf({"a", "b"});
    const QByteArray before = bytesOf(name);
    {
        AlbumScreenModel model(name, memory);
        // Paging away and back with no edits, then committing, must leave the file byte-identical.
        model.changeRecord(1);
        model.changeRecord(0);
        model.commit();
    }
    EXPECT_EQ(bytesOf(name), before);
    {
        AlbumScreenModel model(name, memory);
        // The title is typed into the edit copy only. Changing the record stores it into albums()
        // at index 0 with no explicit commit.
        model.editCopy().setTitle(QStringLiteral("変えた"));
        model.changeRecord(1);
        EXPECT_EQ(model.albums().album(0).title(), QStringLiteral("変えた"));
    }
}

TEST_F(AlbumScreenModelTest, AddingPutsTheNewAlbumWhereTheMemorySays) {
    struct Case {
        AlbumAddPosition position;
        int shown;
        QStringList titles;
    };
    // Each case starts on record 3 of five. Last appends at 5, Current inserts at 3 and pushes "3"
    // down, and Top inserts at 0. The blank album is shown in every case, so the label becomes
    // shown+1 of 6.
    const QList<Case> cases{
        {AlbumAddPosition::Last, 5, {"0", "1", "2", "3", "4", ""}},
        {AlbumAddPosition::Current, 3, {"0", "1", "2", "", "3", "4"}},
        {AlbumAddPosition::Top, 0, {"", "0", "1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        // Each case gets fresh memory, so nothing the previous model stored there carries over.
        memory = AlbumScreenMemory();
        memory.currentRecord = 3;
        memory.addPosition = c.position;
        AlbumScreenModel model(databaseOf({"0", "1", "2", "3", "4"}), memory);
        model.addAlbum();
        EXPECT_EQ(model.current(), c.shown) << int(c.position);
        QStringList titles;
        for (int n = 0; n < model.count(); ++n) titles.append(model.albums().album(n).title());
        EXPECT_EQ(titles, c.titles) << int(c.position);
        EXPECT_EQ(model.recordLabel(), QStringLiteral("%1/6").arg(c.shown + 1));
    }
}

TEST_F(AlbumScreenModelTest, AddingACopyCommitsTheEditsAndCopiesThem) {
    // With copyWhenAdding set, addAlbum first commits the edit copy to album 0 and then adds a
    // copy of it. The copy lands at index 1 and becomes current.
    memory.copyWhenAdding = true;
    AlbumScreenModel model(databaseOf({"a"}), memory);
    model.editCopy().setArtist(QStringLiteral("歌手"));
    model.addAlbum();
    EXPECT_EQ(model.albums().album(0).artist(), QStringLiteral("歌手"));
    EXPECT_EQ(model.albums().album(1).artist(), QStringLiteral("歌手"));
    EXPECT_EQ(model.current(), 1);
}

TEST_F(AlbumScreenModelTest, DeletingLosesTheEditsAndNeverLeavesTheDatabaseEmpty) {
    memory.currentRecord = 4;
    AlbumScreenModel model(databaseOf({"0", "1", "2", "3", "4"}), memory);
    // false deletes only the current record, the last one at index 4, so the new last record, "3",
    // is shown as 4/4. Then true deletes every album, drops the unsaved "lost" title, and leaves
    // one default album rather than none.
    model.deleteAlbums(false);
    EXPECT_EQ(model.recordLabel(), QStringLiteral("4/4"));
    EXPECT_EQ(model.editCopy().title(), QStringLiteral("3"));
    model.editCopy().setTitle(QStringLiteral("lost"));
    model.deleteAlbums(true);
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(model.recordLabel(), QStringLiteral("1/1"));
    EXPECT_TRUE(model.albums().album(0).sameAs(TAlbumInfo()));
}

TEST_F(AlbumScreenModelTest, TypingBeyondTheTracksAppendsBlankTracksUpToTheRow) {
    AlbumScreenModel model(databaseOf({"a"}), memory);
    // Row 0 is the header and column 1 is the title, so row r is track r-1. These two calls give
    // the album two tracks.
    model.setCellText(1, 1, QStringLiteral("一"));
    model.setCellText(2, 1, QStringLiteral("二"));
    EXPECT_EQ(model.rowCount(200), 10);
    // Writing row 5 while there are two tracks appends default tracks 3 and 4, then sets track 5,
    // for five tracks in all.
    model.setCellText(5, 1, QStringLiteral("五"));
    ASSERT_EQ(model.editCopy().trackCount(), 5);
    EXPECT_TRUE(model.editCopy().tracks()[2].sameAs(TTrackInfo()));
    EXPECT_TRUE(model.editCopy().tracks()[3].sameAs(TTrackInfo()));
    EXPECT_EQ(model.cellText(5, 1), QStringLiteral("五"));
    EXPECT_EQ(model.cellText(6, 1), QString());
    // Row 0 holds the header texts, and column 0 holds the track number, so row 3 shows "3".
    EXPECT_EQ(model.cellText(0, 2), QStringLiteral("時間"));
    EXPECT_EQ(model.cellText(3, 0), QStringLiteral("3"));
    // However few rows fit, one empty row follows the tracks.
    EXPECT_EQ(model.rowCount(10), 7);
}

// Three tracks "1", "2" and "3" are set first. Row 1 can't move up, row 3 can't move down, and row
// 4 lies past the tracks, so it allows no insert or delete. The trace: moving row 1 down swaps
// with its neighbour and gives 2,1,3; moving row 3 up gives 2,3,1; inserting at row 2 adds a blank
// before "3"; deleting row 1 removes "2".
TEST_F(AlbumScreenModelTest, TrackCommandsInsertDeleteAndSwap) {
    AlbumScreenModel model(databaseOf({"a"}), memory);
    for (int row = 1; row <= 3; ++row) model.setCellText(row, 1, QString::number(row));
    const auto titles = [&] {
        QStringList names;
        for (int i = 0; i < model.editCopy().trackCount(); ++i) names.append(model.editCopy().tracks()[i].title());
        return names;
    };
    EXPECT_FALSE(model.canMoveUp(1));
    EXPECT_FALSE(model.canMoveDown(3));
    EXPECT_FALSE(model.canInsertOrDelete(4));
    model.moveTrack(1, +1);
    EXPECT_EQ(titles(), QStringList({"2", "1", "3"}));
    model.moveTrack(3, -1);
    EXPECT_EQ(titles(), QStringList({"2", "3", "1"}));
    model.insertTrack(2);
    EXPECT_EQ(titles(), QStringList({"2", "", "3", "1"}));
    model.deleteTrack(1);
    EXPECT_EQ(titles(), QStringList({"", "3", "1"}));
    model.moveTrack(3, +1);  // the last row has nothing below it
    EXPECT_EQ(titles(), QStringList({"", "3", "1"}));
}

TEST_F(AlbumScreenModelTest, ReplacedLinesGoBackIntoTheirFieldsWithoutAddingTracks) {
    AlbumScreenModel model(databaseOf({"a"}), memory);
    model.editCopy().setArtist(QStringLiteral("b"));
    model.setCellText(1, 1, QStringLiteral("t1"));
    model.setCellText(1, 2, QStringLiteral("1:00"));
    model.setCellText(2, 3, QStringLiteral("ar2"));
    // The lines are title, then artist, then one line per track joining title, time, artist and
    // album with tabs. Column 3 is the artist, so "ar2" is the third field of track 2.
    EXPECT_EQ(model.replaceLines(), QStringList({"a", "b", "t1\t1:00\t\t", "\t\tar2\t"}));
    // A fourth field takes the rest of its line, tabs included, as the album. The fifth line has
    // no track to go to and is dropped, so the count stays 2.
    model.applyReplacedLines({"A", "B", "T1\t2:00", "x\ty\tz\tw\textra", "no such track"});
    const TAlbumInfo& album = model.editCopy();
    EXPECT_EQ(album.title(), QStringLiteral("A"));
    EXPECT_EQ(album.artist(), QStringLiteral("B"));
    ASSERT_EQ(album.trackCount(), 2);
    EXPECT_EQ(album.tracks()[0].title(), QStringLiteral("T1"));
    EXPECT_EQ(album.tracks()[0].time(), QStringLiteral("2:00"));
    EXPECT_EQ(album.tracks()[1].album(), QStringLiteral("w\textra"));
    EXPECT_EQ(album.tracks()[1].artist(), QStringLiteral("z"));
}

TEST_F(AlbumScreenModelTest, SubmissionNeedsTitleArtistAndEveryTrackTitle) {
    AlbumScreenModel model(databaseOf({"a"}), memory);
    // Album "a" has a title but no artist. Setting track 2 creates an untitled track 1, which
    // blocks submission until it gets a title too.
    EXPECT_FALSE(model.canSubmit());
    model.editCopy().setArtist(QStringLiteral("b"));
    EXPECT_TRUE(model.canSubmit());
    model.setCellText(2, 1, QStringLiteral("t2"));
    EXPECT_FALSE(model.canSubmit());
    model.setCellText(1, 1, QStringLiteral("t1"));
    EXPECT_TRUE(model.canSubmit());
}

// Record 2 becomes "x" by artist "z" with one track ミライ, so the records are abc, ＡＢＣ, x and y.
TEST_F(AlbumScreenModelTest, SearchNormalisesOnlyTheKeyAndNeverWraps) {
    const QString name = databaseOf({"abc", "ＡＢＣ", "x", "y"});
    {
        TAlbums albums;
        albums.open(name, false);
        // A position of 2 replaces the record already at index 2 instead of adding one.
        albums.put(*albumOf(QStringLiteral("x"), QStringLiteral("z"), {QStringLiteral("ミライ")}), 2);
    }
    AlbumScreenModel model(name, memory);
    struct Case {
        QString text;
        bool strict;
        int from;
        std::optional<int> found;
    };
    // Search starts after the current record. From 0, vague "abc" matches full-width ＡＢＣ at 1,
    // while strict "abc" skips record 0 and finds no exact match later. Strict matches ＡＢＣ only as
    // typed. Vague みらい matches the katakana track at 2. From 3 nothing comes after, so nothing is
    // found.
    const QList<Case> cases{
        {"abc", false, 0, 1},
        {"abc", true, 0, std::nullopt},  // the current record is never looked at
        {"ＡＢＣ", true, 0, 1},
        {"ABC", true, 0, std::nullopt},
        {"abc", true, 3, std::nullopt},
        {"みらい", false, 0, 2},
        {"ＡＢＣ", true, 3, std::nullopt},  // never wraps to the first record
    };
    for (const Case& c : cases) {
        model.changeRecord(c.from);
        const auto hit = model.search(AlbumScreenModel::searchKeyOf(c.text, c.strict));
        EXPECT_EQ(hit ? std::optional<int>(hit->record) : std::nullopt, c.found) << c.text.toStdString();
    }
    model.changeRecord(1);
    // Vague half-width ﾐﾗｲ searched from record 1 finds record 2, and the hit says it matched
    // track 0 rather than the album fields.
    const auto track = model.search(AlbumScreenModel::searchKeyOf(QStringLiteral("ﾐﾗｲ"), false));
    ASSERT_TRUE(track);
    EXPECT_EQ(track->place, AlbumSearchHit::Place::Track);
    EXPECT_EQ(track->track, 0);
}

TEST_F(AlbumScreenModelTest, AReleaseFoundIsKeptAtTheNextCommit) {
    AlbumScreenModel model(databaseOf({"a"}), memory);
    // replaceWith holds the release id with the edit copy, and commit writes it, which
    // releaseId(0) reads back.
    model.replaceWith(*albumOf(QStringLiteral("a")), QStringLiteral("rel-1"));
    model.commit();
    EXPECT_EQ(model.albums().releaseId(0), QStringLiteral("rel-1"));
}

// Columns 0 and 2 keep the given 40 and 60. The rest is split among the other three: 600 splits
// into three 200s, 601 gives the extra pixel to the last column, and 5 gives 1, 2, 2.
TEST(TrackColumnWidths, SplitTheRestAsTheTableWants) {
    EXPECT_EQ(trackColumnWidths(700, 40, 60), QList<int>({40, 200, 60, 200, 200}));
    EXPECT_EQ(trackColumnWidths(701, 40, 60), QList<int>({40, 200, 60, 200, 201}));
    EXPECT_EQ(trackColumnWidths(105, 40, 60), QList<int>({40, 1, 60, 2, 2}));
}

}  // namespace
}  // namespace poremi
