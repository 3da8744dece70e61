// Binding the document to a merge file through the user-interface service.

#include "document/model/label_data.h"
#include "merge/csv_db.h"
#include "merge/merge_binding.h"
#include "tests/support/scripted_ui.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace poremi {
namespace {

TEST(MergeBinding, BindsAFileThatReadsAndClearsOnFailure) {
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("data.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a,b\r\nc,d\r\n");
    file.close();
    test::ScriptedUserInterface ui;
    TLabelData document(nullptr);
    TCsvDB db;
    db.setHeaderMode(true);

    ui.answerFile(csv);
    EXPECT_TRUE(selectMergeFile(document, db));
    EXPECT_EQ(document.csvFile(), csv);
    EXPECT_TRUE(document.csvFieldName()) << "the database's header mode is kept";
    EXPECT_EQ(db.recordCount(), 1);
    EXPECT_EQ(boundMergeData(document, db), &db);
    ASSERT_EQ(ui.fileQuestions().size(), 1);
    EXPECT_EQ(ui.fileQuestions()[0].filter, QStringLiteral("CSVデータ(*.csv)|*.csv|すべてのファイル(*.*)|*.*"));

    ui.cancelFile();
    EXPECT_FALSE(selectMergeFile(document, db));
    EXPECT_EQ(document.csvFile(), csv) << "cancelling keeps the binding";
    EXPECT_EQ(ui.fileQuestions()[1].folder, folder.path());

    const QString missing = folder.filePath(QStringLiteral("missing.csv"));
    ui.answerFile(missing);
    EXPECT_FALSE(selectMergeFile(document, db));
    EXPECT_TRUE(document.csvFile().isEmpty());
    EXPECT_FALSE(db.loaded());
    EXPECT_EQ(ui.texts().last(), QStringLiteral("CSVファイル「%1」が見つかりません").arg(missing));
    EXPECT_EQ(boundMergeData(document, db), nullptr);
}

// A document that lost its binding (new, opened or saved) merges nothing.
TEST(MergeBinding, OnlyTheBoundFileMerges) {
    TLabelData document(nullptr);
    TCsvDB db;
    db.loadBytes("x\r\n", {});
    EXPECT_EQ(boundMergeData(document, db), nullptr);
}

}  // namespace
}  // namespace poremi
