/*
 * Checks the command that lists the template collection found in the program folder. SetUp makes a
 * fresh program folder and only checks that the built collection exists. A test calls install to
 * copy the collection in, and the test that skips install sees no collection. run builds a
 * command-line module over that folder and a fresh user folder, captures standard output and
 * splits it into rows of tab-separated columns; errors from the command arrive as Exception. The
 * tests check the columns and the counts per face kind, filtering by face type, and the messages
 * for an unknown type and a missing collection.
 */
#include "app/cli/commands.h"
#include "app/module/main_data_module.h"
#include "base/error.h"
#include "tests/poremi_app/command_line_module.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <gtest/gtest.h>

#include <map>

namespace poremi {
namespace {

const QString kBuiltCollection = QStringLiteral(POREMI_BINARY_DIR "/app/Data/Template");

void copyTree(const QString& from, const QString& to) {
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // The target keeps the path below from, so from/CD/a.dat goes to to/CD/a.dat.
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite an existing file, so the target must be empty; a failing
        // ASSERT returns from this function only.
        ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
    }
}

// The program folder holds the shipped template collection, or nothing.
class ListTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        programFolder_ = test::freshFolder(QStringLiteral("program"));
        ASSERT_TRUE(QFileInfo::exists(kBuiltCollection + QStringLiteral("/Template.dat")))
            << "build the template_collection target first";
    }

    // This is not called from SetUp, so a test that skips it runs with an empty program folder.
    void install() { copyTree(kBuiltCollection, programFolder_ + QStringLiteral("/Data/Template")); }

    std::vector<QStringList> run(const QStringList& arguments) {
        // A new module and user folder on each call keep the runs independent of each other.
        const auto module = test::commandLineModule(programFolder_, test::freshFolder(QStringLiteral("user")));
        testing::internal::CaptureStdout();
        try {
            // Every call that returns normally must exit with 0.
            EXPECT_EQ(runListTemplatesCommand(arguments), 0);
        } catch (const Exception&) {
            // The capture is ended before rethrowing, so the next capture starts clean.
            testing::internal::GetCapturedStdout();
            throw;
        }
        std::vector<QStringList> rows;
        for (const QString& line : QString::fromStdString(testing::internal::GetCapturedStdout()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            rows.push_back(line.split(QLatin1Char('\t')));
        return rows;
    }

    QString programFolder_;
};

TEST_F(ListTemplates, listsSixTemplatesOrMoreForEveryFaceTheShippedSheetsHave) {
    install();
    std::map<QString, int> counts;
    for (const QStringList& row : run({})) {
        // Every row has six columns; column 5 is the template file's path inside the program
        // folder.
        ASSERT_EQ(row.size(), 6) << row.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(row[0].isEmpty());
        EXPECT_TRUE(QFileInfo(row[5]).isFile()) << row[5].toStdString();
        EXPECT_TRUE(row[5].startsWith(programFolder_)) << row[5].toStdString();
        // Columns 1 to 3 form the key, such as "CD Doughnut 0".
        ++counts[row[1] + QLatin1Char(' ') + row[2] + QLatin1Char(' ') + row[3]];
    }
    for (const char* kind : {"CD Doughnut 0", "CD RectCD 1", "CD BarrelCD 2", "CDCover Rect 0", "CDCover Rect 1", "CDCover Rect 2",
                             "CDCaseTray Rect 1", "MOSquare RoundRect 0", "MOSquare RoundRect 1"})
        EXPECT_GE(counts[QString::fromUtf8(kind)], 6) << kind;
}

TEST_F(ListTemplates, aFaceTypeListsOnlyItsOwnAndAnUnknownOneNamesTheKnownOnes) {
    install();
    const std::vector<QStringList> trays = run({QStringLiteral("CDCaseTray")});
    EXPECT_GE(trays.size(), 6u);
    for (const QStringList& row : trays) EXPECT_EQ(row.value(1), QStringLiteral("CDCaseTray"));
    try {
        run({QStringLiteral("Cassette")});
        ADD_FAILURE() << "an unknown face type was accepted";
    } catch (const Exception& error) {
        // The message names the unknown type and lists the known ones.
        EXPECT_EQ(error.message(), QStringLiteral("ラベルの種類「Cassette」のテンプレートはありません（CD、CDCover、CDCaseTray、MOSquare）"));
    }
}

TEST_F(ListTemplates, aMissingCollectionIsSaidSo) {
    try {
        run({});
        ADD_FAILURE() << "no collection, no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), QStringLiteral("テンプレート集が見つかりません。"));
    }
}

}  // namespace
}  // namespace poremi
