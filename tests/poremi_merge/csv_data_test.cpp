// The merge table, its record view and the merge database.

#include "merge/array_data.h"
#include "merge/csv_access.h"
#include "merge/csv_data.h"
#include "merge/csv_db.h"
#include "merge/search_key.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace poremi {
namespace {

TEST(IntArray, EveryIndexIsWritableAndGrowsWithZeros) {
    TIntArray array;
    EXPECT_EQ(array.item(3), 0);
    EXPECT_EQ(array.count(), 4);
    array.setItem(1, 7);
    array.insert(1, 5);
    EXPECT_EQ(array.count(), 5);
    EXPECT_EQ(array.item(1), 5);
    EXPECT_EQ(array.item(2), 7);
    array.remove(0);
    EXPECT_EQ(array.item(0), 5);
    EXPECT_EQ(array.count(), 4);
    EXPECT_EQ(array.element(-1), nullptr);
    array.setCount(-3);
    EXPECT_EQ(array.count(), 0);
    array.setCount(2);
    EXPECT_EQ(array.item(0), 0) << "bytes gained are zeroed";
}

TEST(IntArray, StreamsRoundTripAndRefuseDamage) {
    TIntArray array;
    for (int i = 0; i < 5; ++i) array.setItem(i, i * 1000 - 2);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    array.saveToStream(buffer);
    EXPECT_EQ(buffer.data().left(8), QByteArray("\x04\0\0\0\x05\0\0\0", 8));
    buffer.seek(0);
    TIntArray read;
    read.loadFromStream(buffer);
    ASSERT_EQ(read.count(), 5);
    EXPECT_EQ(read.item(4), 3998);
    for (const QByteArray& damaged : {buffer.data().left(20), QByteArray("\x04\0\0\0\xFF\xFF\xFF\x7F", 8),
                                      QByteArray("\x02\0\0\0\x01\0\0\0\0\0", 10), QByteArray("\0\0\0\0\0\0\0\0", 8)}) {
        QBuffer in;
        in.setData(damaged);
        in.open(QIODevice::ReadOnly);
        EXPECT_THROW(read.loadFromStream(in), Exception);
    }
    EXPECT_EQ(read.count(), 5) << "a damaged stream leaves the array as it was";
}

QString lines(std::initializer_list<const char*> rows) {
    QString text;
    for (const char* row : rows) text += QString::fromUtf8(row) + QStringLiteral("\r\n");
    return text;
}

TEST(CsvData, RecordsAreSharedAndWriteBack) {
    TCSVData data;
    data.loadFromText(lines({"a,b", "c,d"}));
    EXPECT_FALSE(data.isModified());
    TCSVStringList& record = data.record(1);
    EXPECT_EQ(record.at(5), QString()) << "beyond the fields is empty";
    record.set(3, QStringLiteral("x y"));
    EXPECT_EQ(data.rows()[1], QStringLiteral("c,d,,\"x y\""));
    EXPECT_TRUE(data.isModified());
    EXPECT_EQ(&data.record(0), &record) << "one current record";
    EXPECT_EQ(record.at(0), QStringLiteral("a"));
    EXPECT_EQ(data.rows()[1], QStringLiteral("c,d,,\"x y\"")) << "reading is no edit";
    EXPECT_THROW(data.record(2), ECSVDataBase);
    EXPECT_THROW(data.setRecord(-1, {}), ECSVDataBase);
    EXPECT_THROW(data.find(-1, QString()), ECSVDataBase);
    EXPECT_EQ(data.saveToText(), lines({"a,b", "c,d,,\"x y\""}));
    EXPECT_FALSE(data.isModified());
}

TEST(CsvData, HeaderModeNeedsMoreThanOneLine) {
    TCSVData data;
    data.setHeaderMode(true);
    data.loadFromText(lines({"only"}));
    EXPECT_EQ(data.rows(), QStringList{"only"});
    EXPECT_EQ(data.header().count(), 0);
    EXPECT_EQ(data.saveToText(), lines({"only"})) << "no empty header line is added";
    data.loadFromText(lines({"name,code", "x,1"}));
    EXPECT_EQ(data.header().fields(), (QStringList{"name", "code"}));
    EXPECT_EQ(data.rows(), QStringList{"x,1"});
    EXPECT_EQ(data.saveToText(), lines({"name,code", "x,1"}));
}

TEST(CsvData, SortsUnstablyByAColumnAndFinds) {
    TCSVData data;
    data.loadFromText(lines({"3,c", "1,a", "2", "1,b"}));
    data.sort(1);
    EXPECT_EQ(data.rows(), (QStringList{"2", "1,a", "1,b", "3,c"})) << "a missing field sorts as empty";
    EXPECT_EQ(data.find(0, QStringLiteral("1")), 1);
    EXPECT_EQ(data.find(5, QString()), 0);
    EXPECT_EQ(data.find(0, QStringLiteral("9")), -1);
    data.setCompare([](const QString& a, const QString& b) { return QString::compare(b, a); });
    data.sort(0);
    EXPECT_EQ(data.rows().first(), QStringLiteral("3,c"));
}

TEST(CsvAccess, ViewsRowsAndFilters) {
    TCSVData data;
    data.loadFromText(lines({"a", "b", "c"}));
    TCSVAccess access(data);
    access.rebuild();
    EXPECT_EQ(access.rows(), (QList<int>{0, 1, 2}));
    access.setFilter([](const QStringList& fields) { return fields.value(0) != QStringLiteral("b"); });
    access.rebuild();
    EXPECT_EQ(access.rows(), (QList<int>{0, 2}));
    EXPECT_EQ(access.recordAt(1).at(0), QStringLiteral("c"));
    EXPECT_THROW(access.rowOf(2), ECSVAccess);
    EXPECT_THROW(access.recordAt(-1), ECSVAccess);
    access.setCompare([](const QStringList& a, const QStringList& b) { return QString::compare(b[0], a[0]); });
    access.sortView();
    EXPECT_EQ(access.rows(), (QList<int>{2, 0}));
    EXPECT_EQ(data.rows(), (QStringList{"a", "b", "c"})) << "the rows stay where they are";
}

TEST(CsvDB, NamesFieldsByTheWidestRecord) {
    TCsvDB db;
    db.loadBytes("a,b,c\r\n1,2,3,4,5\r\nx,y,z\r\n", {});
    EXPECT_TRUE(db.loaded());
    EXPECT_EQ(db.recordCount(), 3);
    EXPECT_EQ(db.fieldCount(), 5);
    EXPECT_EQ(db.fieldNames(), (QStringList{"項目1", "項目2", "項目3", "項目4", "項目5"}));
    const QStringList first = db.recordAt(0);
    db.recordAt(1);
    EXPECT_EQ(first, (QStringList{"a", "b", "c"})) << "records are copies";
    db.clear();
    EXPECT_FALSE(db.loaded());
    EXPECT_EQ(db.recordCount(), 0);
    EXPECT_TRUE(db.fieldNames().isEmpty());
}

TEST(CsvDB, HeaderModeKeepsTheRecordsOfTheView) {
    TCsvDB db;
    db.loadBytes("name\r\nb\r\nc\r\n", {});
    db.setViewRows({2, 0, 1});
    db.setHeaderMode(true);
    EXPECT_EQ(db.viewRows(), (QList<int>{1, 0}));
    EXPECT_EQ(db.fieldNames(), QStringList{"name"});
    EXPECT_EQ(db.recordAt(0), QStringList{"c"});
    db.setHeaderMode(false);
    EXPECT_EQ(db.viewRows(), (QList<int>{0, 2, 1}));
    EXPECT_EQ(db.fieldNames(), QStringList{"項目1"});
    EXPECT_EQ(db.data().rows(), (QStringList{"name", "b", "c"}));
}

TEST(CsvDB, LoadingInHeaderModeTakesTheFirstLine) {
    TCsvDB db;
    db.loadBytes("\xEF\xBB\xBFname,code\r\n名前,1\r\n", {}, true);
    EXPECT_EQ(db.encoding(), TextFileEncoding::Utf8);
    EXPECT_EQ(db.fieldNames(), (QStringList{"name", "code"}));
    EXPECT_EQ(db.recordAt(0), (QStringList{"名前", "1"}));
    EXPECT_EQ(db.recordCount(), 1);
}

// Half-width, hiragana and full-width KA are equal once normalised; their raw texts decide.
TEST(CsvDB, SortViewNormalisesThenComparesTheRawTexts) {
    TCsvDB db;
    db.loadBytes(QStringLiteral("ｶ\r\nb\r\nカ\r\nA\r\nか\r\n").toUtf8(), {});
    db.sortView(0, false);
    QStringList sorted;
    for (int p = 0; p < db.recordCount(); ++p) sorted.append(db.recordAt(p).value(0));
    ASSERT_EQ(sorted.size(), 5);
    EXPECT_EQ(sorted.mid(0, 2), (QStringList{"A", "b"}));
    const QStringList kana = sorted.mid(2);
    EXPECT_TRUE(std::is_sorted(kana.begin(), kana.end(),
                               [](const QString& a, const QString& b) { return compareIgnoringCase(a, b) < 0; }));
    EXPECT_EQ(QSet<QString>(kana.begin(), kana.end()), (QSet<QString>{"ｶ", "カ", "か"}));
    db.sortView(0, true);
    EXPECT_EQ(db.recordAt(4).value(0), QStringLiteral("A"));
    EXPECT_EQ(db.recordAt(1).value(0), sorted[3]) << "descending reverses the raw order too";
    EXPECT_EQ(db.data().rows().first(), QStringLiteral("ｶ")) << "only the view moves";
}

TEST(CsvDB, FilesReadAsUtf8OrCp932AndTabsByExtension) {
    QTemporaryDir folder;
    const QString tsv = folder.filePath(QStringLiteral("data.tsv"));
    QFile file(tsv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x95\x5C,1\t\x83\x5C\r\n");
    file.close();
    TCsvDB db;
    db.load(tsv);
    EXPECT_EQ(db.encoding(), TextFileEncoding::Cp932);
    EXPECT_EQ(db.recordAt(0), (QStringList{"表,1", "ソ"}));
    EXPECT_EQ(db.fileName(), tsv);
    try {
        db.load(folder.filePath(QStringLiteral("missing.csv")));
        FAIL() << "a missing file loads";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("missing.csv"))) << error.what();
    }
    EXPECT_FALSE(db.loaded()) << "a failed load leaves the database cleared";
    EXPECT_EQ(db.recordCount(), 0);
}

}  // namespace
}  // namespace poremi
