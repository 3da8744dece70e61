// The album record, its conversions to and from a source's tracks, time texts and the
// track-list text.

#include "document/stream/component_stream.h"
#include "document/stream/stream_dump.h"
#include "music/album_conversion.h"
#include "music/album_info.h"
#include "music/music_classes.h"
#include "music/music_info.h"

#include <QtCore/QBuffer>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Appends a blank track through the reference that tracks().add() returns, then fills it; the last
// argument sets the track's own album field, not the album record's title.
void addTrack(TAlbumInfo& album, const QString& title, const QString& artist, const QString& time, const QString& from) {
    TTrackInfo& track = album.tracks().add();
    track.setTitle(title);
    track.setArtist(artist);
    track.setTime(time);
    track.setAlbum(from);
}

// Seconds become minutes and seconds with no hour part, so 4530 gives 75 minutes 30 seconds,
// "75:30"; zero and negative lengths give empty text. Reading back, the table fixes these rules:
// text without a colon or with empty minutes gives 0, a part that is not a number counts as 0
// ("3:xx" is 180, "xx:10" is 10), seconds above 59 are added as they are ("2:75" is 120 + 75 =
// 195), and in "1:2:3" only the minutes count, giving 60.
TEST(TimeText, SecondsAndTextBothWays) {
    const struct {
        int seconds;
        const char* text;
    } toText[] = {{185, "3:05"}, {3600, "60:00"}, {4530, "75:30"}, {59, "0:59"}, {60, "1:00"}, {0, ""}, {-5, ""}};
    for (const auto& c : toText) EXPECT_EQ(SecondsToTimeText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
    const struct {
        const char* text;
        int seconds;
    } toSeconds[] = {{"4:05", 245}, {":30", 0}, {"4", 0}, {"", 0}, {"3:xx", 180}, {"2:75", 195}, {"xx:10", 10},
                     {"75:30", 4530}, {"1:2:3", 60}};
    for (const auto& c : toSeconds) EXPECT_EQ(TimeTextToSeconds(QString::fromUtf8(c.text)), c.seconds) << c.text;
}

// The non-empty album title "Mine" survives while the empty artist takes the source's "Band". The
// source items come after the three existing tracks, at indices 3 and 4. The expectations show the
// order of an item's fields: album, title, artist, then length in seconds, with 185 turned into
// "3:05" and 0 into empty text.
TEST(MusicInfoToAlbum, FillsOnlyEmptyFieldsAndAppendsAfterExistingTracks) {
    TMusicInfo source;
    source.setTitle(QStringLiteral("From CD"));
    source.setArtist(QStringLiteral("Band"));
    source.add({QStringLiteral("Comp"), QStringLiteral("New"), QStringLiteral("Singer"), 185});
    source.add({QString(), QStringLiteral("Unknown length"), QString(), 0});
    TAlbumInfo album;
    album.setTitle(QStringLiteral("Mine"));
    for (int i = 0; i < 3; ++i) addTrack(album, QStringLiteral("Old %1").arg(i), {}, {}, {});
    MusicInfoToAlbum(source, album);
    EXPECT_EQ(album.title(), QStringLiteral("Mine"));
    EXPECT_EQ(album.artist(), QStringLiteral("Band"));
    ASSERT_EQ(album.trackCount(), 5);
    EXPECT_EQ(album.tracks()[2].title(), QStringLiteral("Old 2"));
    EXPECT_EQ(album.tracks()[3].title(), QStringLiteral("New"));
    EXPECT_EQ(album.tracks()[3].artist(), QStringLiteral("Singer"));
    EXPECT_EQ(album.tracks()[3].album(), QStringLiteral("Comp"));
    EXPECT_EQ(album.tracks()[3].time(), QStringLiteral("3:05"));
    EXPECT_EQ(album.tracks()[4].time(), QString());

    // The way back turns the time text "3:05" into 185 again and the empty text into 0. The album
    // title "Mine", not the source's "From CD", becomes the music info's title.
    TMusicInfo back;
    AlbumToMusicInfo(album, back);
    EXPECT_EQ(back.title(), QStringLiteral("Mine"));
    ASSERT_EQ(back.count(), 5);
    EXPECT_EQ(back.item(3).length, 185);
    EXPECT_EQ(back.item(3).album, QStringLiteral("Comp"));
    EXPECT_EQ(back.item(4).length, 0);
}

// Equality covers title, artist and every field of every track, and it is case-sensitive. Emptying
// one track's album field is enough to make two albums differ.
TEST(AlbumInfo, SameAsComparesEveryFieldExactly) {
    TAlbumInfo a;
    TAlbumInfo b;
    a.setTitle(QStringLiteral("T"));
    b.setTitle(QStringLiteral("T"));
    EXPECT_TRUE(a.sameAs(b)) << "equal title and artist, no tracks";
    addTrack(a, QStringLiteral("s"), QStringLiteral("x"), QStringLiteral("1:00"), QStringLiteral("T"));
    EXPECT_FALSE(a.sameAs(b));
    addTrack(b, QStringLiteral("S"), QStringLiteral("x"), QStringLiteral("1:00"), QStringLiteral("T"));
    EXPECT_FALSE(a.sameAs(b)) << "case counts";
    b.tracks()[0].setTitle(QStringLiteral("s"));
    EXPECT_TRUE(a.sameAs(b));
    b.tracks()[0].setAlbum(QString());
    EXPECT_FALSE(a.sameAs(b));

    // assign yields an album equal to its source. Inserting at index 0 a track equal to a's first
    // gives two tracks, and clear empties both the track list and the title.
    TAlbumInfo copy;
    copy.assign(a);
    EXPECT_TRUE(copy.sameAs(a));
    copy.tracks().insert(0, &a.tracks()[0]);
    EXPECT_EQ(copy.trackCount(), 2);
    EXPECT_TRUE(copy.tracks()[0].sameAs(a.tracks()[0]));
    copy.clear();
    EXPECT_EQ(copy.trackCount(), 0);
    EXPECT_TRUE(copy.title().isEmpty());
}

// The title has non-ASCII characters so that sameAs after reading back also shows the text was
// kept. The dump must name the class, must list Title, Artist and Tracks in that order, and must
// have no TrackCount entry.
TEST(AlbumInfo, StreamsTitleArtistAndTracksButNeverTheTrackCount) {
    registerMusicClasses();
    TAlbumInfo album;
    album.setTitle(QStringLiteral("ベスト～①"));
    album.setArtist(QStringLiteral("Group"));
    addTrack(album, QStringLiteral("Song"), QStringLiteral("Group"), QStringLiteral("4:05"), QStringLiteral("Best"));
    QByteArray bytes = componentStreamBytes(album);
    ASSERT_TRUE(bytes.startsWith("TPF0"));
    const QString text = dumpComponentStream(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("object TAlbumInfo"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("TrackCount"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("Title =")), text.indexOf(QStringLiteral("Artist =")));
    EXPECT_LT(text.indexOf(QStringLiteral("Artist =")), text.indexOf(QStringLiteral("Tracks =")));

    // ReadComponent works on the same bytes through a read-only buffer and returns a TComponent.
    // The dynamic_cast shows that the object read back is really a TAlbumInfo.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::unique_ptr<TComponent> read = ReadComponent(buffer);
    const auto* back = dynamic_cast<const TAlbumInfo*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->sameAs(album));

    // A stream without tracks gives an album without tracks.
    TAlbumInfo bare;
    // Only a title is set here, so the stream holds no track entries at all.
    bare.setTitle(QStringLiteral("Only"));
    QByteArray bareBytes = componentStreamBytes(bare);
    QBuffer bareBuffer(&bareBytes);
    bareBuffer.open(QIODevice::ReadOnly);
    const std::unique_ptr<TComponent> bareRead = ReadComponent(bareBuffer);
    EXPECT_EQ(dynamic_cast<const TAlbumInfo&>(*bareRead).trackCount(), 0);
}

// Each track has its own artist and album ("Group"/"Best" and "Guest"/"Live"), so every column in
// a track line can be told from the others.
class TrackListText : public ::testing::Test {
protected:
    void SetUp() override {
        album_.setTitle(QStringLiteral("Best"));
        album_.setArtist(QStringLiteral("Group"));
        addTrack(album_, QStringLiteral("Song"), QStringLiteral("Group"), QStringLiteral("4:05"), QStringLiteral("Best"));
        addTrack(album_, QStringLiteral("Two"), QStringLiteral("Guest"), QStringLiteral("3:00"), QStringLiteral("Live"));
    }
    TAlbumInfo album_;
};

// With the default options each track line starts with its number from 1 and a dot, and the
// columns are title, time, artist and album. The album's title line and artist line come before
// the tracks.
TEST_F(TrackListText, InitialOptionsGiveTitleArtistAndFullTrackLines) {
    const TASOptRec options = InitTextLineOptions();
    EXPECT_EQ(options.items, 127);
    EXPECT_EQ(options.separator, QStringLiteral(" "));
    EXPECT_EQ(AlbumToTextLines(album_, options),
              (QStringList{QStringLiteral("Best"), QStringLiteral("Group"), QStringLiteral("1.Song 4:05 Group Best"),
                           QStringLiteral("2.Two 3:00 Guest Live")}));
}

// Clearing the two album line flags leaves track lines only. The order value arranges title, time
// and artist, and the album column stays last in all six orders. Order 3, for example, gives
// "Group/Song/4:05". Orders 1 and 4 yield the same text.
TEST_F(TrackListText, SixColumnOrders) {
    TASOptRec options = InitTextLineOptions();
    options.items &= ~(TASOptRec::AlbumTitleLine | TASOptRec::AlbumArtistLine);
    options.separator = QStringLiteral("/");
    const char* expected[6][2] = {
        {"1.Song/4:05/Group/Best", "2.Two/3:00/Guest/Live"}, {"1.4:05/Song/Group/Best", "2.3:00/Two/Guest/Live"},
        {"1.Song/Group/4:05/Best", "2.Two/Guest/3:00/Live"}, {"1.Group/Song/4:05/Best", "2.Guest/Two/3:00/Live"},
        {"1.4:05/Song/Group/Best", "2.3:00/Two/Guest/Live"}, {"1.4:05/Group/Song/Best", "2.3:00/Guest/Two/Live"},
    };
    for (int order = 0; order < 6; ++order) {
        options.order = order;
        EXPECT_EQ(AlbumToTextLines(album_, options),
                  (QStringList{QString::fromUtf8(expected[order][0]), QString::fromUtf8(expected[order][1])}))
            << "order " << order;
    }
}

// With only TitleColumn set, a line has neither a number prefix nor a separator. An empty
// separator joins the columns directly, as in "Song4:05".
TEST_F(TrackListText, ChosenColumnsOnlyAndEmptyTextsStillSeparated) {
    TASOptRec options = InitTextLineOptions();
    options.items = TASOptRec::TitleColumn;
    EXPECT_EQ(AlbumToTextLines(album_, options), (QStringList{QStringLiteral("Song"), QStringLiteral("Two")}));
    options.items = TASOptRec::TitleColumn | TASOptRec::TimeColumn;
    options.separator.clear();
    EXPECT_EQ(AlbumToTextLines(album_, options), (QStringList{QStringLiteral("Song4:05"), QStringLiteral("Two3:00")}));
    // Empty texts are appended too, so two separators meet; empty title lines stay.
    options.items = TASOptRec::AlbumArtistLine | TASOptRec::TitleColumn | TASOptRec::ArtistColumn | TASOptRec::AlbumColumn;
    options.separator = QStringLiteral(",");
    album_.setArtist(QString());
    album_.tracks()[0].setArtist(QString());
    // The empty album artist still gives an empty first line, and the first track's empty artist
    // still sits between its two commas: "Song,,Best".
    EXPECT_EQ(AlbumToTextLines(album_, options).mid(0, 2), (QStringList{QString(), QStringLiteral("Song,,Best")}));
}

}  // namespace
}  // namespace poremi
