// Reading the drives from the window: the window keeps answering while a slow drive is read on
// another thread, cancelling gives nothing, and several CD-TEXT discs are offered by name.

#include "music/cd/cd_text.h"
#include "music/cd/scsi_transport.h"
#include "music/dialogs/cd_reading_dialogs.h"
#include "music/music_info.h"
#include "tests/support/dialog_picture.h"

#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressDialog>
#include <atomic>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// A drive that takes its time: a disc of two tracks whose CD-TEXT names the album.
class SlowDrive final : public ScsiTransport {
public:
    // Every command sleeps 40 ms and adds to a counter shared with the test thread, so the tests
    // can tell how many commands ran and how long reading took.
    SlowDrive(QByteArray album, std::atomic<int>& commands) : album_(std::move(album)), commands_(commands) {}
    ScsiAnswer execute(QByteArrayView block, int length) override {
        QThread::msleep(40);
        ++commands_;
        // Opcode 0 (TEST UNIT READY) gets an empty success; format 5 in byte 2 of READ TOC asks
        // for CD-TEXT; every other command gets the table of contents.
        if (block[0] == 0x00) return ScsiAnswer{true, {}, {}, {}};
        // Each answer is cut to the allocation length the caller asked for.
        if (block[2] == 5) return ScsiAnswer{true, textAnswer().left(length), {}, {}};
        // A 4-byte header (data length 26 = 2 + 3 × 8) and descriptors for tracks 1, 2 and
        // lead-out 0xAA at 0:02:00, 4:07:00 and 8:00:00, so track 1 lasts 4:05:00.
        const QByteArray toc = QByteArray::fromHex("001a0102" "00100100 00000200" "00100200 00040700" "0010aa00 00080000");
        return ScsiAnswer{true, toc.left(length), {}, {}};
    }

private:
    // One pack: the album title and two track titles.
    QByteArray textAnswer() const {
        QByteArray pack(18, '\0');
        // Type 0x80 is the title pack; the NUL-separated album, x and y fill the text bytes from
        // byte 4, at most 11 of the 12 for Second.
        pack[0] = char(0x80);
        const QByteArray strings = album_ + QByteArray("\0x\0y", 5);
        pack.replace(4, strings.size(), strings);
        const std::uint16_t crc = cdTextPackCrc(pack);
        // The check code goes big-endian into bytes 16 and 17.
        pack[16] = char(crc >> 8);
        pack[17] = char(crc & 0xFF);
        // Header length 0x14 = 20 counts the two reserved bytes plus the one 18-byte pack.
        return QByteArray::fromHex("00140000") + pack;
    }
    QByteArray album_;
    std::atomic<int>& commands_;
};

QList<CdDrive> twoDrives() { return {{QStringLiteral("/dev/sr0"), QStringLiteral("A")}, {QStringLiteral("/dev/sr1"), QStringLiteral("B")}}; }

TEST(CdReadingDialogs, WindowAnswersWhileTheDrivesAreRead) {
    // Each drive takes five commands here, so two drives give 10 commands and about 400 ms.
    std::atomic<int> commands = 0;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // The timer runs on the test's thread and can only tick while that thread keeps running its
    // event loop during the read.
    timer.start(20);
    const auto read = readDrivesWithProgress(twoDrives(), [&](const QString& path) {
        return std::make_unique<SlowDrive>(path.endsWith(u'0') ? QByteArray("First") : QByteArray("Second"), commands);
    });
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2);
    EXPECT_EQ(commands, 10);
    EXPECT_GE(ticks, 5);  // 400 ms of commands; the interface thread went on meanwhile
    EXPECT_EQ(read->at(1).disc.text.title.bytes, QByteArray("Second"));
    EXPECT_EQ(read->at(0).disc.toc.trackLength(0), (CdMsf{4, 5, 0}.toFrames()));
}

TEST(CdReadingDialogs, CancelGivesNothing) {
    std::atomic<int> commands = 0;
    // After 250 ms every progress dialog is cancelled; four drives would need 20 commands, so
    // fewer shows reading stopped early.
    QTimer::singleShot(250, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget)) emit progress->canceled();
    });
    const auto read = readDrivesWithProgress(twoDrives() + twoDrives(), [&](const QString&) {
        return std::make_unique<SlowDrive>("Album", commands);
    });
    EXPECT_FALSE(read);
    EXPECT_LT(commands, 20);
}

TEST(CdReadingDialogs, ChoiceListsTheDiscsWithTheFirstChosen) {
    CdDriveChoiceDialog dialog({QStringLiteral("1:First"), QStringLiteral("2:Second")});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("CDドライブの選択"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), QStringLiteral("検出されたユニット"));
    ASSERT_EQ(dialog.list()->count(), 2);
    EXPECT_EQ(dialog.list()->item(1)->text(), QStringLiteral("2:Second"));
    // The first row is chosen before the user picks anything.
    EXPECT_EQ(dialog.chosen(), 0);
    dialog.list()->setCurrentRow(1);
    EXPECT_EQ(dialog.chosen(), 1);
}

TEST(CdReadingDialogs, ChoicePictureUnderX) {
    CdDriveChoiceDialog dialog({QStringLiteral("1:日本語のアルバム～①"), QStringLiteral("2:English Album"),
                                QStringLiteral("3:曲②-歌手２")});
    test::keepDialogPicture(dialog, QStringLiteral("cd_drive_choice"));
}

TEST(CdReadingDialogs, SeveralDiscsAreChosenFrom) {
    std::atomic<int> commands = 0;
    QStringList offered;
    TMusicInfo info;
    EXPECT_TRUE(readCdTextWithProgress(
        info, nullptr,
        [&](const QStringList& lines) {
            offered = lines;
            return std::optional<int>(1);
        },
        twoDrives(), [&](const QString& path) {
            return std::make_unique<SlowDrive>(path.endsWith(u'0') ? QByteArray("First") : QByteArray("Second"), commands);
        }));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("1:First"), QStringLiteral("2:Second")}));
    EXPECT_EQ(info.title(), QStringLiteral("Second"));
}

}  // namespace
}  // namespace poremi
