// The insertion and numbering objects, and how one run gives them their records and numbers.

#include "document/model/document_model_classes.h"
#include "document/model/group_object.h"
#include "document/model/object_list.h"
#include "document/model/owned_object_list.h"
#include "merge/csv_db.h"
#include "merge/merge_run.h"
#include "objects/insertion_objects.h"
#include "objects/numbering_object.h"
#include "objects/object_classes.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <gtest/gtest.h>

namespace poremi {
namespace {

struct NumberCase {
    int start, step, lock;
    bool comma;
    const char* header;
    const char* footer;
    qint64 position;
    const char* shown;
};

TEST(Numbering, ShowsTheNumberOfItsPlace) {
    const NumberCase cases[] = {
        {1, 1, 3, false, "", "", 0, "001"},
        {1, 1, 3, false, "", "", 1, "002"},
        {1, 1, 3, false, "", "", 9, "010"},
        {1, -1, 3, false, "", "", 3, "-002"},   // zeros first, then the sign
        {1234567, 1, 1, true, "", "", 0, "1,234,567"},
        {1234567, 1, 10, true, "", "", 0, "01,234,567"},  // the commas count
        {1234, 1, 7, true, "", "", 0, "001,234"},
        {5, 1, 1, false, "No.", "番", 0, "No.5番"},
        {999999999, 999999, 1, false, "", "", 100000, "100999899999"},  // beyond 32 bits
        {-99999999, -99999, 1, true, "", "", 0, "-99,999,999"},
    };
    for (const NumberCase& c : cases) {
        TLONumbering numbering;
        numbering.setStartNumber(c.start);
        numbering.setStepCount(c.step);
        numbering.setLockCount(c.lock);
        numbering.setCommaEnable(c.comma);
        numbering.setHeaderText(QString::fromUtf8(c.header));
        numbering.setFooterText(QString::fromUtf8(c.footer));
        numbering.setCurNumber(c.position);
        EXPECT_EQ(numbering.text(), QStringList{QString::fromUtf8(c.shown)}) << c.shown;
    }
    EXPECT_EQ(TLONumbering().text(), QStringList{"1"});
}

TEST(InsertionText, ShowsItsValueOrBlanks) {
    TLOInsText text;
    text.setInsertionText(QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(text.text(), (QStringList{"一行目", "二行目"}));
    text.setInsertionText(QString());
    EXPECT_EQ(text.insertionText(), QStringLiteral("　　　"));
    EXPECT_EQ(text.text(), QStringList{"　　　"});
}

class MergeObjects : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerDocumentModelClasses();
        registerObjectClasses();
    }

    // A picture file in the test's folder; returns its name.
    QString writePicture(const QString& name, QColor colour) {
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(folder.filePath(name)));
        return name;
    }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder;
};

TEST_F(MergeObjects, PicturesLoadFromTheFolderOrAreCleared) {
    writePicture(QStringLiteral("red.png"), Qt::red);
    writeFile(QStringLiteral("broken.png"), "\x89PNG\r\n\x1a\nbroken");
    TLOInsImage image;
    image.setPictureFolder(folder.path());
    image.setInsertionText(QStringLiteral("red.png"));
    ASSERT_TRUE(image.imageData().picture().hasGraphic());
    EXPECT_EQ(image.imageData().picture().width(), 8);
    EXPECT_FALSE(image.pictureFailed());
    image.setInsertionText(QStringLiteral("broken.png"));
    EXPECT_FALSE(image.imageData().picture().hasGraphic()) << "no earlier record's picture on this label";
    EXPECT_TRUE(image.pictureFailed());
    image.setInsertionText(QStringLiteral("red.png"));
    image.setInsertionText(QStringLiteral("missing.png"));
    EXPECT_FALSE(image.imageData().picture().hasGraphic());
    EXPECT_TRUE(image.pictureFailed()) << "a named picture that is missing is reported too";
    image.setInsertionText(QString());
    EXPECT_FALSE(image.pictureFailed()) << "no name, no picture, nothing wrong";
}

// A picture narrower than its box is drawn at full height, centred.
TEST_F(MergeObjects, PicturesFitTheirBoxCentred) {
    writePicture(QStringLiteral("wide.png"), Qt::black);
    TLOInsImage image;
    image.setPictureFolder(folder.path());
    image.setInsertionText(QStringLiteral("wide.png"));
    image.setRect({0, 0, 100, 100});
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    image.paintTo(painter);
    painter.end();
    EXPECT_EQ(canvas.pixelColor(50, 50), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(50, 10), QColor(Qt::white)) << "above the picture";
    EXPECT_EQ(canvas.pixelColor(50, 90), QColor(Qt::white)) << "below the picture";
    EXPECT_EQ(canvas.pixelColor(2, 50), QColor(Qt::black)) << "the picture spans the width";
}

// Label k takes the record at view position k; fields beyond a record are empty.
TEST_F(MergeObjects, EachLabelTakesTheRecordOfItsViewPosition) {
    writePicture(QStringLiteral("a.png"), Qt::red);
    writeFile(QStringLiteral("data.csv"), "x0,a.png,4901234567894\r\nx1\r\nx2,broken.png\r\n");
    writeFile(QStringLiteral("broken.png"), "not a picture");
    TCsvDB db;
    db.load(folder.filePath(QStringLiteral("data.csv")));
    db.setViewRows({2, 0, 1});
    TLOInsText text;
    text.setInsertionField(0);
    TLOInsImage image;
    image.setInsertionField(1);
    TLOInsBarCode barcode;
    barcode.setInsertionField(2);
    TLONumbering numbering;
    numbering.setLockCount(2);
    TDOGroup group;
    TLOInsText grouped;
    grouped.setInsertionField(0);
    group.takeMembers({&grouped});
    TDOList objects;
    for (TDrawObject* object : std::initializer_list<TDrawObject*>{&text, &image, &barcode, &numbering, &group})
        objects.add(object);
    MergeRun run(&db);
    const auto groupedText = [&group] { return static_cast<TLOInsText*>(group.members().at(0))->text(); };

    run.applyRecord(objects, 0);
    EXPECT_EQ(text.text(), QStringList{"x2"});
    EXPECT_EQ(groupedText(), QStringList{"x2"});
    EXPECT_FALSE(image.imageData().picture().hasGraphic());
    EXPECT_EQ(barcode.janCode(), QString());
    EXPECT_EQ(numbering.text(), QStringList{"01"});

    run.applyRecord(objects, 1);
    EXPECT_EQ(text.text(), QStringList{"x0"});
    EXPECT_TRUE(image.imageData().picture().hasGraphic()) << "relative names are found beside the file";
    EXPECT_EQ(barcode.janCode(), QStringLiteral("4901234567894"));
    EXPECT_EQ(numbering.text(), QStringList{"02"});

    run.applyRecord(objects, 2);
    EXPECT_EQ(text.text(), QStringList{"x1"});
    EXPECT_EQ(text.insertionText(), QStringLiteral("x1"));
    EXPECT_FALSE(image.imageData().picture().hasGraphic());
    run.applyRecord(objects, 3);
    EXPECT_EQ(text.text(), QStringList{"　　　"}) << "beyond the last record";
    EXPECT_EQ(numbering.text(), QStringList{"04"});

    EXPECT_EQ(run.failedPictureRecords(), QList<qint64>{1});
    EXPECT_TRUE(run.failureMessage().contains(QStringLiteral("レコード: 1"))) << run.failureMessage().toStdString();
}

TEST_F(MergeObjects, WithoutDataInsertionsKeepTheirValuesAndNumbersCount) {
    TLOInsText text;
    text.setInsertionText(QStringLiteral("design"));
    TLONumbering numbering;
    TDOList objects;
    objects.add(&text);
    objects.add(&numbering);
    TCsvDB unloaded;
    for (TCsvDB* db : {static_cast<TCsvDB*>(nullptr), &unloaded}) {
        MergeRun run(db);
        run.applyRecord(objects, 6);
        EXPECT_EQ(text.text(), QStringList{"design"});
        EXPECT_EQ(numbering.text(), QStringList{"7"});
        EXPECT_TRUE(run.failureMessage().isEmpty());
    }
}

// What streams write of each merge object reads back as the same object.
TEST_F(MergeObjects, EveryMergeObjectStreamsBack) {
    writePicture(QStringLiteral("kept.png"), Qt::blue);
    TLOInsText text;
    text.setInsertionText(QStringLiteral("名前"));
    text.setInsertionField(3);
    TLOInsImage image;
    image.setPictureFolder(folder.path());
    image.setInsertionText(QStringLiteral("kept.png"));
    image.setInsertionField(1);
    TLOInsBarCode barcode;
    barcode.setInsertionText(QStringLiteral("4901234567894"));
    barcode.setInsertionField(2);
    TLONumbering numbering;
    numbering.setHeaderText(QStringLiteral("No."));
    numbering.setFooterText(QStringLiteral("番"));
    numbering.setStartNumber(-5);
    numbering.setStepCount(3);
    numbering.setLockCount(4);
    numbering.setCommaEnable(true);
    numbering.setCurNumber(2);
    TDOList objects;
    for (TDrawObject* object : std::initializer_list<TDrawObject*>{&text, &image, &barcode, &numbering}) objects.add(object);
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    objects.writeTo(stream);
    QFile::remove(folder.filePath(QStringLiteral("kept.png")));
    stream.seek(0);
    OwnedObjectList read;
    read.list().readFrom(stream);
    ASSERT_EQ(read.list().count(), 4);
    const auto* readText = dynamic_cast<TLOInsText*>(read.list().item(0));
    const auto* readImage = dynamic_cast<TLOInsImage*>(read.list().item(1));
    const auto* readBarcode = dynamic_cast<TLOInsBarCode*>(read.list().item(2));
    const auto* readNumbering = dynamic_cast<TLONumbering*>(read.list().item(3));
    ASSERT_TRUE(readText && readImage && readBarcode && readNumbering);
    EXPECT_EQ(readText->insertionText(), QStringLiteral("名前"));
    EXPECT_EQ(readText->insertionField(), 3);
    EXPECT_EQ(readText->text(), QStringList{"名前"});
    EXPECT_EQ(readImage->insertionText(), QStringLiteral("kept.png"));
    EXPECT_EQ(readImage->insertionField(), 1);
    EXPECT_TRUE(readImage->imageData().picture().hasGraphic()) << "opening keeps the stored picture";
    EXPECT_EQ(readBarcode->janCode(), QStringLiteral("4901234567894"));
    EXPECT_EQ(readBarcode->insertionField(), 2);
    EXPECT_EQ(readNumbering->text(), QStringList{"No.0001番"});
    EXPECT_EQ(readNumbering->headerText(), QStringLiteral("No."));
    EXPECT_EQ(readNumbering->startNumber(), -5);
    EXPECT_EQ(readNumbering->stepCount(), 3);
    EXPECT_EQ(readNumbering->lockCount(), 4);
    EXPECT_TRUE(readNumbering->commaEnable());
}

}  // namespace
}  // namespace poremi

namespace poremi {
namespace {

// The right-most dark column of a painted object, in document units.
int rightmostInk(TDrawObject& object) {
    QImage canvas(700, 120, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    object.paintTo(painter);
    painter.end();
    for (int x = canvas.width() - 1; x >= 0; --x)
        for (int y = 0; y < canvas.height(); ++y)
            if (qGray(canvas.pixel(x, y)) < 128) return x;
    return -1;
}

// A merged value is laid out anew, however long the value it replaces.
TEST(InsertionText, LaysOutEveryValueInFull) {
    TLOText plain;
    plain.setRect({0, 0, 600, 100});
    plain.setText({QStringLiteral("名前125")});
    TLOInsText merged;
    merged.setRect({0, 0, 600, 100});
    merged.setInsertionText(QStringLiteral("x"));
    rightmostInk(merged);
    merged.setInsertionText(QStringLiteral("名前125"));
    EXPECT_GT(rightmostInk(plain), 250);
    EXPECT_EQ(rightmostInk(merged), rightmostInk(plain));
}

}  // namespace
}  // namespace poremi
