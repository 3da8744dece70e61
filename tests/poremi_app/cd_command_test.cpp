// The CD commands: a ripped disc's cue sheet as an album with its disc ids, with and without
// text, added to the database; drives that give nothing.

#include "app/cli/command_line.h"
#include "app/cli/commands.h"
#include "app/module/main_data_module.h"
#include "base/text_codec.h"
#include "tests/poremi_app/command_line_module.h"
#include "tests/poremi_app/ripped_disc.h"
#include "tests/support/test_environment.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace poremi {
namespace {

class CdCommand : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = test::freshFolder(QStringLiteral("cd_cli"));
        module_ = test::commandLineModule(folder_, folder_ + QStringLiteral("/user"));
        // Each test writes the disc image into its folder before the test body runs.
        ASSERT_TRUE(test::writeDiscImage(folder_));
    }

    // Captures stdout around runReadCdCommand and hands back its return value through exitCode.
    QString run(const QStringList& arguments, int& exitCode) {
        testing::internal::CaptureStdout();
        exitCode = runReadCdCommand(arguments);
        return QString::fromStdString(testing::internal::GetCapturedStdout());
    }

    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    QString writeCue(const QByteArray& text) {
        const QString name = folder_ + QStringLiteral("/disc.cue");
        QFile out(name);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        return name;
    }

    QString folder_;
    std::unique_ptr<MainDataModule> module_;
};

using test::kThreeTracks;

TEST_F(CdCommand, CueSheetWithTextIsPrintedAndSaved) {
    // Every "%s" in kThreeTracks is replaced by a TITLE line, and an album TITLE and PERFORMER are
    // put in front.
    const QString sheet = QStringLiteral("TITLE \"アルバム～\"\nPERFORMER \"歌手\"\n") +
                          QString::fromLatin1(kThreeTracks).replace(QStringLiteral("%s"), QStringLiteral("    TITLE \"一曲目①\"\n"));
    // The sheet is written in CP932, and the titles must come back as Japanese.
    const QString cue = writeCue(cp932::encode(sheet));
    int exitCode = -1;
    const QString expected = QStringLiteral(
        "title: アルバム～\nartist: 歌手\ntracks: 3\n1\t一曲目①\t\t2:07\t\n2\t\t\t3:35\t\n3\t\t\t61:42\t\n"
        "discid: 1a0fce03 ");
    // Only the start up to the disc id and the last line are compared; the rest of the disc-id
    // line is not checked.
    const QString printed = run({cue}, exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(printed.startsWith(expected)) << printed.toStdString();
    EXPECT_TRUE(printed.endsWith(QStringLiteral("\nsource: cd-text\n"))) << printed.toStdString();
    // --save ends with "saved: 1", and the album list then shows the album with its 3 tracks.
    EXPECT_TRUE(run({cue, QStringLiteral("--save")}, exitCode).endsWith(QStringLiteral("source: cd-text\nsaved: 1\n")));
    testing::internal::CaptureStdout();
    runAlbumsCommand({});
    EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()), QStringLiteral("1\tアルバム～\t歌手\t3\n"));
}

// Without text the tracks keep their lengths, for the CD database.
TEST_F(CdCommand, CueSheetWithoutTextGivesTheTocAlone) {
    int exitCode = -1;
    // With "%s" removed there are no track titles, only the lengths from the TOC.
    const QString printed = run({writeCue(QByteArray(kThreeTracks).replace("%s", ""))}, exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(printed.startsWith(QStringLiteral("title: \nartist: \ntracks: 3\n1\t\t\t2:07\t\n"))) << printed.toStdString();
    EXPECT_TRUE(printed.endsWith(QStringLiteral("\nsource: toc\n"))) << printed.toStdString();
}

TEST_F(CdCommand, CdrdaoTocFileIsADiscToo) {
    const QString toc = folder_ + QStringLiteral("/disc.toc");
    QFile out(toc);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // A TOC file with CD-TEXT titled "Ripped" and two audio tracks, the second starting where the
    // first's 02:07:25 ends, so track 1 lasts 2:07.
    out.write("CD_DA\nCD_TEXT { LANGUAGE_MAP { 0 : EN } LANGUAGE 0 { TITLE \"Ripped\" } }\nTRACK AUDIO\nFILE \"disc.bin\" 0 02:07:25\n"
              "TRACK AUDIO\nFILE \"disc.bin\" 02:07:25\n");
    out.close();
    int exitCode = -1;
    const QString printed = run({toc}, exitCode);
    EXPECT_TRUE(printed.startsWith(QStringLiteral("title: Ripped\nartist: \ntracks: 2\n1\t\t\t2:07\t\n"))) << printed.toStdString();
    EXPECT_TRUE(printed.endsWith(QStringLiteral("\nsource: cd-text\n"))) << printed.toStdString();
}

TEST_F(CdCommand, DrivesThatGiveNothingFail) {
    const struct {
        QString device;
        QString message;
    } cases[] = {
        {QStringLiteral("/dev/null"), QStringLiteral("CD TEXTは読み出せませんでした")},
        {folder_ + QStringLiteral("/sr9"), folder_ + QStringLiteral("/sr9 が見つかりません")},
    };
    // The catch order makes sure each device fails with a general Exception carrying the expected
    // message, not a usage error.
    for (const auto& c : cases) {
        // Stderr is captured around each read and then thrown away.
        testing::internal::CaptureStderr();
        try {
            runReadCdCommand({c.device});
            ADD_FAILURE() << "read " << c.device.toStdString();
        } catch (const UsageError&) {
            ADD_FAILURE() << "not a usage error";
        } catch (const Exception& error) {
            EXPECT_EQ(error.message(), c.message);
        }
        testing::internal::GetCapturedStderr();
    }
    // An unknown option, two files at once, and an argument to the drive list are usage errors.
    EXPECT_THROW(runReadCdCommand({QStringLiteral("--bogus")}), UsageError);
    EXPECT_THROW(runReadCdCommand({QStringLiteral("a.cue"), QStringLiteral("b.cue")}), UsageError);
    EXPECT_THROW(runListDrivesCommand({QStringLiteral("x")}), UsageError);
}

}  // namespace
}  // namespace poremi
