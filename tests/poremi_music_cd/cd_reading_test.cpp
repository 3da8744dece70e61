// Reading a disc from a drive through its command blocks, the drive list, the drive choice
// and the music information a disc gives.

#include "base/text_codec.h"
#include "cd_fixtures.h"
#include "music/cd/cd_commands.h"
#include "music/cd/cd_disc.h"
#include "music/cd/cd_drives.h"
#include "music/cd/sg_io_transport.h"
#include "music/music_info.h"
#include "tests/support/scripted_ui.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::CdTextPackWriter;
using test::hexBlock;
using test::ReplayTransport;

// The album title and the track titles go into one pack-type 0x80 run of block 0, with the album
// first. Size information follows, declaring character code 0 and tracks 1 up to the number of
// titles.
QByteArray albumPacks(const QByteArray& album, const QList<QByteArray>& titles) {
    CdTextPackWriter writer;
    writer.run(0x80, 0, QList<QByteArray>{album} + titles);
    writer.sizeInformation(0, 0, 1, int(titles.size()));
    return writer.packs();
}

// Track 2 begins at 4:07:30, which is (4*60+7)*75+30 = 18555 frames. The lead-out at 8:00:00 is
// 480*75 = 36000 frames. Track 1 at frame 150 starts two seconds in, at 75 frames a second.
const QList<CdTocTrack> kTwoTracks = {{1, 150, false}, {2, CdMsf{4, 7, 30}.toFrames(), false}};
const int kTwoTracksLeadOut = CdMsf{8, 0, 0}.toFrames();

TEST(CdReading, SendsTheCommandBlocksAndComputesTheLengths) {
    ReplayTransport drive = ReplayTransport::disc(albumPacks("Album", {"One", "Two"}), kTwoTracks, kTwoTracksLeadOut);
    QString error;
    const CdDisc disc = readCdDisc(drive, &error);
    // The order is exact. First TEST UNIT READY. Then the CD-TEXT header (READ TOC format 5, 4
    // bytes). Then the full CD-TEXT answer of 0x5E = 94 bytes: the 4-byte header plus five 18-byte
    // packs, two of text and three of size information. Then READ TOC format 0 with the MSF bit,
    // allowing 1024 bytes. Last, the lead-out descriptor alone: start track 0xAA, 12 bytes.
    EXPECT_EQ(drive.sent(), (QList<QByteArray>{hexBlock("000000000000"), hexBlock("43000500000000000400"),
                                               hexBlock("43000500000000005e00"), hexBlock("43020000000000040000"),
                                               hexBlock("430200000000aa000c00")}));
    ASSERT_TRUE(disc.hasText());
    ASSERT_TRUE(disc.hasToc());
    // Track 1 runs from 150 to 18555, which is 18405 frames or 4:05:30. Track 2 runs from 18555 to
    // the lead-out at 36000, which is 17445 frames or 3:52:45.
    EXPECT_EQ(CdMsf::fromFrames(disc.toc.trackLength(0)), (CdMsf{4, 5, 30}));
    EXPECT_EQ(CdMsf::fromFrames(disc.toc.trackLength(1)), (CdMsf{3, 52, 45}));
    TMusicInfo info;
    CdDiscToMusicInfo(disc, info);
    EXPECT_EQ(info.title(), QStringLiteral("Album"));
    ASSERT_EQ(info.count(), 2);
    EXPECT_EQ(info.item(0).title, QStringLiteral("One"));
    // The music info keeps whole seconds, so 4:05:30 becomes 245 and the 30 frames are dropped.
    EXPECT_EQ(info.item(0).length, 245);
    EXPECT_EQ(info.item(1).length, 232);
}

TEST(CdReading, DiscWithoutTextKeepsTheLengthsOfItsTracks) {
    // An empty pack list makes the replayed drive refuse format 5, yet the reading still goes on
    // to the TOC.
    ReplayTransport drive = ReplayTransport::disc({}, kTwoTracks, kTwoTracksLeadOut);
    const CdDisc disc = readCdDisc(drive);
    EXPECT_FALSE(disc.hasText());
    TMusicInfo info;
    CdDiscToMusicInfo(disc, info);
    ASSERT_EQ(info.count(), 2);
    EXPECT_TRUE(info.item(0).title.isEmpty());
    EXPECT_EQ(info.item(0).length, 245);
    EXPECT_EQ(info.item(1).length, 232);
}

TEST(CdReading, TocLengthsAsTimeTexts) {
    ReplayTransport drive = ReplayTransport::disc({}, kTwoTracks, kTwoTracksLeadOut);
    QStringList lengths = {QStringLiteral("kept")};
    // Lengths are appended as m:ss after whatever the list already holds.
    EXPECT_TRUE(ReadTocLengths(drive, lengths));
    EXPECT_EQ(lengths, (QStringList{QStringLiteral("kept"), QStringLiteral("4:05"), QStringLiteral("3:52")}));
    ReplayTransport empty;
    // A transport with nothing recorded fails the read, and the list keeps its three entries.
    EXPECT_FALSE(ReadTocLengths(empty, lengths));
    EXPECT_EQ(lengths.size(), 3);
}

TEST(CdReading, DriveWithoutDiscSaysSo) {
    ReplayTransport drive;
    // Sense key 2 with additional sense code 0x3A is the SCSI "medium not present" answer to TEST
    // UNIT READY.
    drive.recordFailure(hexBlock("000000000000"), test::senseData(0x02, 0x3A, 0x00));
    QString error;
    const CdDisc disc = readCdDisc(drive, &error);
    EXPECT_FALSE(disc.hasText());
    EXPECT_FALSE(disc.hasToc());
    // The error begins with the no-disc message. Only that first command was sent, so the reading
    // stops there.
    EXPECT_TRUE(error.startsWith(QStringLiteral("ディスクがありません"))) << error.toStdString();
    EXPECT_EQ(drive.sent().size(), 1);
}

TEST(CdReading, TocThatGoesBackIsRefused) {
    // Track 2 starts at frame 4000, before track 1 at 9000, so the TOC is rejected and an error is
    // set.
    ReplayTransport drive = ReplayTransport::disc({}, {{1, 9000, false}, {2, 4000, false}}, 20000);
    QString error;
    EXPECT_FALSE(readCdDisc(drive, &error).hasToc());
    EXPECT_FALSE(error.isEmpty());
}

// The audio track before the data track of an Enhanced CD ends where its session ends.
TEST(CdReading, AudioBeforeDataTrackEndsAtItsSession) {
    CdToc toc;
    // Track 3 is the data track at frame 50000. Track 2 ends kSessionGap frames before that start.
    toc.tracks = {{1, 150, false}, {2, 20150, false}, {3, 50000, true}};
    toc.leadOut = 60000;
    EXPECT_EQ(toc.trackLength(1), 50000 - 20150 - CdToc::kSessionGap);
    EXPECT_EQ(toc.audioLeadOut(), 50000 - CdToc::kSessionGap);
    CdDisc disc;
    disc.toc = toc;
    TMusicInfo info;
    CdDiscToMusicInfo(disc, info);
    // Only the two audio tracks reach the music info; the data track is left out.
    EXPECT_EQ(info.count(), 2);
}

TEST(CdCommands, InquiryNamesOnlyCdDevices) {
    // The 32-byte INQUIRY answer holds the peripheral device type in byte 0 (5 is a CD/DVD
    // device). Bytes 8 to 31 hold the 8-byte vendor and 16-byte product fields, which are what
    // gets returned.
    QByteArray answer(32, ' ');
    answer[0] = 5;
    answer.replace(8, 24, "VENDOR  PRODUCT NAME    ");
    ReplayTransport cd;
    // INQUIRY (opcode 0x12) with an allocation length of 0x20 = 32 bytes.
    cd.record(hexBlock("120000002000"), answer);
    EXPECT_EQ(inquireCdDrive(cd), QByteArray("VENDOR  PRODUCT NAME    "));
    answer[0] = 0;  // a disk
    ReplayTransport disk;
    disk.record(hexBlock("120000002000"), answer);
    // Device type 0, a direct-access disk, gives no name.
    EXPECT_FALSE(inquireCdDrive(disk));
}

TEST(CdDrives, ListedFromDevicesWithTheirNames) {
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("dev"));
    // Empty device files are created under a fake root, in no particular order.
    for (const char* name : {"sr10", "sr1", "sda", "sr0"}) QFile(root.filePath(QStringLiteral("dev/") + name)).open(QIODevice::WriteOnly);
    // Writes one attribute file under sys/class/block/<device>/device of the fake root.
    const auto sysfs = [&](const char* device, const char* file, const char* text) {
        const QString folder = root.filePath(QStringLiteral("sys/class/block/%1/device").arg(QLatin1String(device)));
        QDir().mkpath(folder);
        QFile out(folder + QLatin1Char('/') + QLatin1String(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    };
    sysfs("sr0", "vendor", "HL-DT-ST\n");
    sysfs("sr0", "model", "DVDRAM GH24NSD1 \n");
    sysfs("sr1", "vendor", "TSST\n");
    sysfs("sr1", "model", "SH-224DB\n");
    const QList<CdDrive> drives = listCdDrives(root.path());
    // sda is not listed, which leaves sr0, sr1 and sr10, with sr0 first.
    ASSERT_EQ(drives.size(), 3);
    EXPECT_TRUE(drives[0].path.endsWith(QStringLiteral("/dev/sr0")));
    // Each line is "(n) " followed by the vendor padded to eight characters and the model with
    // trailing blanks removed. sr10 has no vendor or model files, so its line shows the device
    // name.
    EXPECT_EQ(cdDriveLines(drives),
              (QStringList{QStringLiteral("(1) HL-DT-STDVDRAM GH24NSD1"), QStringLiteral("(2) TSST    SH-224DB"), QStringLiteral("(3) sr10")}));
}

TEST(CdDrives, DeviceThatCannotBeUsedGivesAClearMessage) {
    // A path that does not exist fails at execute, with a message naming the path.
    SgIoTransport missing(QStringLiteral("/nonexistent/sr9"));
    const ScsiAnswer answer = missing.execute(hexBlock("000000000000"), 0);
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.error.contains(QStringLiteral("/nonexistent/sr9 を開けません"))) << answer.error.toStdString();
    // Not a SCSI device: the command cannot be sent.
    SgIoTransport notScsi(QStringLiteral("/dev/null"));
    // /dev/null opens without error but is not a SCSI device, so the readiness check fails when
    // the command is sent.
    EXPECT_TRUE(notScsi.openError().isEmpty());
    QString error;
    EXPECT_FALSE(driveReady(notScsi, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("コマンドを送れません"))) << error.toStdString();
}

class DriveChoice : public testing::Test {
protected:
    // Builds drives /dev/sr0, /dev/sr1, and so on, each replaying the two-track disc with its own
    // packs. All of them are read through readEveryDrive, with an opener that looks up the packs
    // by path.
    QList<DriveDisc> read(const QList<QByteArray>& packsOfDrives) {
        QList<CdDrive> drives;
        QMap<QString, QByteArray> packs;
        for (qsizetype i = 0; i < packsOfDrives.size(); ++i) {
            const QString path = QStringLiteral("/dev/sr%1").arg(i);
            drives.append(CdDrive{path, QStringLiteral("DRIVE")});
            packs[path] = packsOfDrives[i];
        }
        return readEveryDrive(drives, [&](const QString& path) {
            return std::make_unique<ReplayTransport>(ReplayTransport::disc(packs[path], kTwoTracks, kTwoTracksLeadOut));
        });
    }
    test::ScriptedUserInterface ui_;
    QList<QStringList> offered_;
    std::optional<int> answer_ = 0;
    // Records each list of lines offered and answers with answer_, a zero-based index. An empty
    // answer_ ends the reading with nothing taken.
    CdDiscChooser chooser_ = [this](const QStringList& lines) {
        offered_.append(lines);
        return answer_;
    };
};

TEST_F(DriveChoice, OneTextDiscIsTakenWithoutAsking) {
    TMusicInfo info;
    // The first drive has no text, so the one text disc is taken and the chooser is never called.
    EXPECT_TRUE(ReadCdTextMusicInfo(read({{}, albumPacks("Only", {"One", "Two"})}), chooser_, info));
    EXPECT_TRUE(offered_.isEmpty());
    EXPECT_EQ(info.title(), QStringLiteral("Only"));
    EXPECT_EQ(info.count(), 2);
}

TEST_F(DriveChoice, SeveralTextDiscsAreOfferedByName) {
    CdTextPackWriter artistOnly;
    // This disc has only an album artist, so its line shows the artist.
    artistOnly.run(0x81, 0, {"Band"});
    artistOnly.sizeInformation(0, 0, 1, 2);
    CdTextPackWriter tracksOnly;
    // This disc has no album title or artist, so its line joins the first track's title and artist
    // with a hyphen.
    tracksOnly.run(0x80, 0, {"", "Song"});
    tracksOnly.run(0x81, 0, {"", "Singer"});
    // Index 1 picks the second line, the artist-only disc.
    answer_ = 1;
    TMusicInfo info;
    EXPECT_TRUE(ReadCdTextMusicInfo(read({albumPacks("First", {"a", "b"}), artistOnly.packs(), tracksOnly.packs()}), chooser_, info));
    ASSERT_EQ(offered_.size(), 1);
    EXPECT_EQ(offered_[0], (QStringList{QStringLiteral("1:First"), QStringLiteral("2:Band"), QStringLiteral("3:Song-Singer")}));
    EXPECT_EQ(info.artist(), QStringLiteral("Band"));
    // With no answer, nothing is read and the info stays empty.
    answer_.reset();
    TMusicInfo untouched;
    EXPECT_FALSE(ReadCdTextMusicInfo(read({albumPacks("First", {"a"}), artistOnly.packs()}), chooser_, untouched));
    EXPECT_EQ(untouched.count(), 0);
}

TEST_F(DriveChoice, NoTextDiscShowsTheMessage) {
    TMusicInfo info;
    // Two drives without text give false and show the can't-read message through the UI. An empty
    // drive list gives false too.
    EXPECT_FALSE(ReadCdTextMusicInfo(read({{}, {}}), chooser_, info));
    EXPECT_EQ(ui_.texts(), QStringList{QStringLiteral("CD TEXTは読み出せませんでした")});
    EXPECT_FALSE(ReadCdTextMusicInfo({}, chooser_, info));
}

TEST_F(DriveChoice, ProgressCanCancelTheReading) {
    const QList<CdDrive> drives = {{QStringLiteral("/dev/sr0"), {}}, {QStringLiteral("/dev/sr1"), {}}};
    int opened = 0;
    const auto open = [&](const QString&) {
        ++opened;
        return std::make_unique<ReplayTransport>();
    };
    // The progress callback gets the number of drives done. Returning false once one drive is done
    // stops the second drive from being opened, and the result is empty.
    EXPECT_TRUE(readEveryDrive(drives, open, [](int done, int) { return done < 1; }).isEmpty());
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace poremi
