/*
 * Tests moving papers between database files: importing a user backup, exporting user papers to a
 * backup, keeping the old backup when an export runs out of disk, and merging a release update.
 * Each test lays down its files with writeDatabase, then reads back names, read-only flags and
 * maker companies.
 */
#include "tests/poremi_paper/database_fixture.h"
#include "platform/cfb/compound_file_error.h"
#include "tests/support/file_size_limit.h"

#include <QtCore/QFile>

namespace poremi::test {
namespace {

using PaperMerge = PaperDatabaseTest;

// Returns empty bytes when the file cannot be opened.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(PaperMerge, ImportedUserPapersGiveWayToSystemPapersAndSystemPapersAreSkipped) {
    const QString database = file(QStringLiteral("db.ppr"));
    const QString backup = file(QStringLiteral("mine.ppb"));
    // The database holds system papers A4 CD and A4 CD$ and the user paper mine. The backup's user
    // A4 CD clashes with a system paper and takes a free name with more $ signs; A4 CD$ is taken,
    // so it becomes A4 CD$$. The system paper other is skipped, and mine is not added a second
    // time.
    writeDatabase(database, {{QStringLiteral("A4 CD"), true}, {QStringLiteral("A4 CD$"), true}, {QStringLiteral("mine"), false}});
    writeDatabase(backup, {{QStringLiteral("A4 CD"), false}, {QStringLiteral("other"), true}, {QStringLiteral("mine"), false}});

    const auto db = openPaperDatabase(database, false);
    importUserPapers(*db, backup);
    EXPECT_EQ(names(*db), (QStringList{QStringLiteral("A4 CD"), QStringLiteral("A4 CD$"), QStringLiteral("mine"),
                                       QStringLiteral("A4 CD$$")}));
    EXPECT_TRUE(db->getPaper(0).readOnly());
    EXPECT_FALSE(db->getPaper(3).readOnly());
    // The record follows the paper under its new name.
    EXPECT_EQ(companyOf(*db, QStringLiteral("A4 CD$$")), QStringLiteral("Me"));
    EXPECT_EQ(companyOf(*db, QStringLiteral("A4 CD")), QStringLiteral("Maker"));
    // The import leaves the database changed but not yet saved.
    EXPECT_TRUE(db->isModified());
}

TEST_F(PaperMerge, ExportWritesOnlyUserPapersIntoAFreshFile) {
    const QString database = file(QStringLiteral("db.ppr"));
    const QString backup = file(QStringLiteral("mine.ppb"));
    writeDatabase(database, {{QStringLiteral("system"), true}, {QStringLiteral("mine"), false}});
    // The backup already holds a stale paper. After the export only mine is there, so the export
    // replaces the file rather than adding to it.
    writeDatabase(backup, {{QStringLiteral("stale"), false}});
    {
        const auto db = openPaperDatabase(database, true);
        exportUserPapers(*db, backup);
    }
    const auto saved = openPaperDatabase(backup, true);
    EXPECT_EQ(names(*saved), QStringList{QStringLiteral("mine")});
    EXPECT_EQ(companyOf(*saved, QStringLiteral("mine")), QStringLiteral("Me"));
}

TEST_F(PaperMerge, ExportFailingHalfWayKeepsTheOldBackup) {
    const QString database = file(QStringLiteral("db.ppr"));
    const QString backup = file(QStringLiteral("mine.ppb"));
    std::vector<std::pair<QString, bool>> papers;
    // Forty papers make a backup big enough to be cut off at sixteen sizes below its full one.
    for (int i = 0; i < 40; ++i) papers.emplace_back(QStringLiteral("mine %1").arg(i), false);
    writeDatabase(database, papers);
    writeDatabase(backup, {{QStringLiteral("kept"), false}});
    const QByteArray before = fileBytes(backup);
    const auto db = openPaperDatabase(database, true);
    const QString probe = file(QStringLiteral("probe.ppb"));
    // A trial export to probe.ppb measures the full size of a backup.
    exportUserPapers(*db, probe);
    const qint64 full = QFileInfo(probe).size();

    // The disk fills up while the papers are merged into the new backup's working copy, or
    // while the backup is written.
    for (qint64 limit = 0; limit < full; limit += full / 16) {
        {
            // FileSizeLimit is in force for this block only. Each export under it must fail with
            // WriteFault, and the old backup must keep its exact bytes.
            FileSizeLimit disk{rlim_t(limit)};
            try {
                exportUserPapers(*db, backup);
                ADD_FAILURE() << "export succeeded with room for " << limit << " of " << full << " bytes";
            } catch (const cfb::CompoundFileError& error) {
                EXPECT_EQ(error.code(), cfb::ErrorCode::WriteFault) << "limit " << limit;
            }
        }
        ASSERT_EQ(fileBytes(backup), before) << "limit " << limit;
    }
    // With no limit the export succeeds, and no other file matching mine.ppb*, hidden ones
    // included, is left beside the backup.
    exportUserPapers(*db, backup);
    const auto saved = openPaperDatabase(backup, true);
    EXPECT_EQ(names(*saved).size(), 40);
    EXPECT_EQ(QDir(QFileInfo(backup).path()).entryList({QStringLiteral("mine.ppb*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("mine.ppb")});
}

TEST_F(PaperMerge, UpdateBringsSystemPapersListsAndGlobalInfoButNoUserPapers) {
    const QString database = file(QStringLiteral("db.ppr"));
    const QString update = file(QStringLiteral("Update.ppr"));
    writeDatabase(database, {{QStringLiteral("mine"), false}});
    // The update holds the system paper new, the user paper theirs and release 12. Lists and a
    // GenreInfo entry are added below; the merge must bring new and the release number but not
    // theirs.
    writeDatabase(update, {{QStringLiteral("new"), true}, {QStringLiteral("theirs"), false}}, 12);
    {
        const auto source = openPaperDatabase(update, false);
        source->setCompanyList({QStringLiteral("Maker")});
        source->setGroupList({QStringLiteral("CD・DVDラベル")});
        source->writeGlobalInfo(QStringLiteral("GenreInfo"), {QStringLiteral("CD・DVDラベル=CD-R・DVDラベル")});
        source->close();
    }
    const auto db = openPaperDatabase(database, false);
    const auto source = openPaperDatabase(update, true);
    ASSERT_FALSE(db->hasGlobalInfo());
    std::vector<std::pair<int, int>> steps;
    // The progress callback is called once per source paper, as (1, 2) and then (2, 2), counting
    // the user paper that is not taken.
    MergePapers(*db, *source, false, [&](int number, int count) { steps.emplace_back(number, count); }, true);
    EXPECT_EQ(names(*db), (QStringList{QStringLiteral("mine"), QStringLiteral("new")}));
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(db->getUpdateInfo().pprNo(), 12);
    // The last update value is above zero after the merge.
    EXPECT_GT(db->getUpdateInfo().lastUpdate(), 0);
    EXPECT_EQ(db->getCompanyList(), QStringList{QStringLiteral("Maker")});
    EXPECT_EQ(db->getGroupList(), QStringList{QStringLiteral("CD・DVDラベル")});
    // GlobalInfo is created where it was missing.
    QStringList genres;
    db->readGlobalInfo(QStringLiteral("GenreInfo"), genres);
    EXPECT_EQ(genres, QStringList{QStringLiteral("CD・DVDラベル=CD-R・DVDラベル")});
}

}  // namespace
}  // namespace poremi::test
