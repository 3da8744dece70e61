/*
 * Checks the command that lists papers from the paper database, as run by a new user whose user
 * folder is still empty. SetUp copies the built shipped database into a fresh program folder and
 * builds the command-line module over that folder and a fresh user folder. run captures standard
 * output and returns its non-empty lines, each a tab-separated paper entry. The tests cover the
 * full listing and the creation of the user's database, filtering by an argument, and the rebuild
 * of a user database whose release stamp no longer reads, with the user's own paper carried over
 * and the user told once.
 */
#include "app/cli/commands.h"
#include "app/module/main_data_module.h"
#include "paper/database/paper_database_startup.h"
#include "tests/poremi_app/command_line_module.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// A new user's first runs: the program folder holds the shipped database, the user's folder
// holds nothing yet.
class ListPapers : public ::testing::Test {
protected:
    void SetUp() override {
        programFolder_ = test::freshFolder(QStringLiteral("program"));
        userFolder_ = test::freshFolder(QStringLiteral("user"));
        // The database comes from the build tree, so this fails until that target has been built.
        ASSERT_TRUE(QFile::copy(QStringLiteral(POREMI_BINARY_DIR "/app/poremi.ppr"), programFolder_ + QStringLiteral("/poremi.ppr")))
            << "build the paper_database target first";
        module_ = test::commandLineModule(programFolder_, userFolder_);
    }

    QStringList run(const QStringList& arguments, int& exitCode) {
        testing::internal::CaptureStdout();
        exitCode = runListPapersCommand(arguments);
        // SkipEmptyParts drops the empty piece after the final newline.
        return QString::fromStdString(testing::internal::GetCapturedStdout()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString programFolder_;
    QString userFolder_;
    std::unique_ptr<MainDataModule> module_;
};

TEST_F(ListPapers, ListsEveryPaperAndCreatesTheUsersDatabase) {
    int exitCode = -1;
    const QStringList lines = run({}, exitCode);
    EXPECT_EQ(exitCode, 0);
    // Each line reads name, group, maker, face count and size, separated by tabs.
    EXPECT_GE(lines.size(), 80);
    EXPECT_TRUE(lines.contains(QStringLiteral("A4 CDラベル 2面 (内径41mm)\tCD・DVDラベル\t汎用\t2面\t210x297mm")))
        << lines.value(0).toStdString();
    // The first run creates the user's database under the user folder.
    EXPECT_TRUE(QFileInfo::exists(userFolder_ + QStringLiteral("/ぽれみ/0.1/Papers.ppr")));
}

TEST_F(ListPapers, FiltersByNameMakerAndGroupIgnoringCase) {
    int exitCode = -1;
    EXPECT_EQ(run({QStringLiteral("LB-CDRJP")}, exitCode),
              QStringList{QStringLiteral("サンワサプライ LB-CDRJP\tCD・DVDラベル\tサンワサプライ\t2面\t210x297mm")});
    EXPECT_EQ(exitCode, 0);
    // The lowercase argument matches the maker Herma, so matching ignores case.
    const QStringList herma = run({QStringLiteral("herma")}, exitCode);
    EXPECT_GT(herma.size(), 1);
    for (const QString& line : herma) EXPECT_TRUE(line.contains(QStringLiteral("Herma"))) << line.toStdString();
    const QStringList trays = run({QStringLiteral("プリンタ用CDトレイ")}, exitCode);
    EXPECT_FALSE(trays.isEmpty());
    // No match prints nothing and still exits with 0.
    EXPECT_TRUE(run({QStringLiteral("no such paper")}, exitCode).isEmpty());
    EXPECT_EQ(exitCode, 0);
}

TEST_F(ListPapers, DamagedUserDatabaseIsRebuiltWithTheUsersPaperAndTheUserIsTold) {
    int exitCode = -1;
    // This first run only creates the user's database, which is changed below.
    run({QStringLiteral("no such paper")}, exitCode);
    const QString database = userFolder_ + QStringLiteral("/ぽれみ/0.1/Papers.ppr");
    {
        const auto papers = openPaperDatabase(database, false);
        // A writable copy of the first paper under a new name is saved as the user's own paper,
        // the one the rebuild must recover.
        std::unique_ptr<TPaperInfo> mine = papers->getPaper(0).clone();
        mine->setPaperName(QStringLiteral("わたしの用紙"));
        mine->setReadOnly(false);
        papers->savePaper(*mine);
        papers->close();
    }
    {
        // The release stamp no longer reads.
        PaperStore store;
        store.loadFrom(database);
        // Overwriting this stream with bytes that are not a component stream makes the next open
        // treat the file as damaged.
        store.writeStream(TPapersV2::kUpdateInfoStream, QByteArray("not a component stream"));
        store.saveTo(database);
    }

    // The scripted interface records the question put to the user instead of displaying it.
    test::ScriptedUserInterface ui;
    testing::internal::CaptureStderr();
    const QStringList lines = run({QStringLiteral("わたし")}, exitCode);
    // The captured error text is read only to end the capture.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("わたしの用紙\t"))) << lines.first().toStdString();
    ASSERT_EQ(ui.questions().size(), 1);
    EXPECT_EQ(ui.questions().first().caption, QStringLiteral("ぽれみ"));
    EXPECT_TRUE(ui.texts().first().startsWith(
        QStringLiteral("用紙情報ファイル「Papers.ppr」が壊れていたため、作り直しました。\r\n"
                       "壊れたファイルから取り戻したユーザー用紙：1件")))
        << ui.texts().first().toStdString();
    // One damaged copy of the old file is kept beside the rebuilt database.
    EXPECT_EQ(QDir(userFolder_ + QStringLiteral("/ぽれみ/0.1")).entryList({QStringLiteral("Papers-damaged-*.ppr")}).size(), 1);
    // The rebuilt database still lists the shipped papers.
    EXPECT_GE(run({}, exitCode).size(), 80);
}

}  // namespace
}  // namespace poremi
