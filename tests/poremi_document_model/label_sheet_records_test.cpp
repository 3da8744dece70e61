// The records a sheet carries besides its paper (maker and usage text, template images) and the
// product records a document takes from the application's store.

#include "label_documents.h"
#include "test_objects.h"

#include "document/container/doc_storage.h"
#include "document/container/storage_mode.h"
#include "paper/database/extra_paper_info.h"
#include "paper/product_info.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

using testing::documentPath;
using testing::matrixPaper;
using testing::TTestBox;

// Builds a maker-and-usage record for the paper named "Four", with only the company varying, so a
// test can tell two records apart by company and compare a read record against this one with
// sameAs.
std::unique_ptr<TExPaperInfo> makerRecord(const QString& company) {
    auto record = std::make_unique<TExPaperInfo>();
    record->setPaperName(QStringLiteral("Four"));
    record->setCompany(company);
    record->setPurpose(QStringLiteral("CD"));
    record->setRoundSize(7);
    return record;
}

// Face 1 carries a red box; face 0 stays empty.
std::unique_ptr<TImagePaperInfo> templateImages() {
    auto record = std::make_unique<TImagePaperInfo>();
    record->setPaperName(QStringLiteral("Four"));
    // The record describes four labels, but only face 1 gets objects; the box is moved into the
    // Objects vector, which is then moved into the record.
    record->setLabelCount(4);
    auto box = std::make_unique<TTestBox>();
    box->setRect({1, 2, 300, 400});
    box->setColor(0x0000FF);
    TImagePaperInfo::Objects objects;
    objects.push_back(std::move(box));
    record->setObjects(1, std::move(objects));
    return record;
}

// Opens the saved compound file read-only with an exclusive share mode and asks whether path names
// a storage (storage true) or a stream (storage false); the handle closes when the function
// returns.
bool elementExists(const QString& file, const QString& path, bool storage) {
    TFileStorage root(file, fmOpenRead | fmShareExclusive);
    return storage ? root.storageExists(path) : root.streamExists(path);
}

class LabelSheetRecords : public ::testing::Test {
protected:
    // Runs once for the suite, before any test, so the document classes can be created by name
    // when a file is read.
    static void SetUpTestSuite() { testing::registerLabelDocumentClasses(); }
};

TEST_F(LabelSheetRecords, SettingCopiesTheRecordAndMarksModified) {
    // A document built without a product store starts with both sheet records empty.
    TLabelData data(nullptr);
    EXPECT_TRUE(data.extraPaperInfo().isEmpty());
    EXPECT_TRUE(data.imagePaperInfo().isEmpty());
    auto maker = makerRecord(QStringLiteral("Maker"));
    data.setExtraPaperInfo(maker.get());
    EXPECT_TRUE(data.modified());
    // Changing the source after the set does not reach the document, which shows the document
    // keeps its own copy of the record.
    maker->setCompany(QStringLiteral("Changed later"));
    EXPECT_EQ(data.extraPaperInfo().company(), QStringLiteral("Maker"));

    auto images = templateImages();
    // Clearing the flag first shows that the image record's set marks the document modified on its
    // own.
    data.setModified(false);
    data.setImagePaperInfo(images.get());
    EXPECT_TRUE(data.modified());
    // Freeing the source record and its box leaves the document's copy of face 1's objects in
    // place.
    images.reset();
    ASSERT_EQ(data.imagePaperInfo().objects(1).size(), 1u);

    // Passing nullptr empties each record rather than leaving the old one.
    data.setExtraPaperInfo(nullptr);
    data.setImagePaperInfo(nullptr);
    EXPECT_TRUE(data.extraPaperInfo().isEmpty());
    EXPECT_TRUE(data.imagePaperInfo().isEmpty());
}

// Each sheet keeps its own records, under Sheets\NameList<sheet index> in the file: sheet 0 keeps
// both, sheet 1 drops both. The company name is non-ASCII text, so the check also covers text
// encoding in the stream.
TEST_F(LabelSheetRecords, RecordsBelongToTheirSheetAndTravelThroughTheFile) {
    const QString path = documentPath(QStringLiteral("sheet_records.lbx"));
    const auto maker = makerRecord(QStringLiteral("シール工業"));
    {
        TLabelData data(nullptr);
        data.setPaper(*matrixPaper(QStringLiteral("Four"), 2, 2));
        data.setExtraPaperInfo(maker.get());
        // The temporary record is freed at the end of this statement, after the document has
        // copied it.
        data.setImagePaperInfo(templateImages().get());
        // addNewSheet makes the new sheet current, so the two clears below act on sheet 1 and
        // leave sheet 0's records alone.
        data.addNewSheet();
        // The new sheet starts with what was current; this one drops both.
        EXPECT_FALSE(data.extraPaperInfo().isEmpty());
        data.setExtraPaperInfo(nullptr);
        data.setImagePaperInfo(nullptr);
        data.setCurrentSheet(0);
        data.saveToFile(path);
    }
    // These checks run only after data has left its scope. Face 1's objects are written as one
    // stream inside the PaperImages storage.
    EXPECT_TRUE(elementExists(path, QStringLiteral("Sheets\\NameList0\\PaperExtraInfo"), false));
    EXPECT_TRUE(elementExists(path, QStringLiteral("Sheets\\NameList0\\PaperImageInfo"), false));
    EXPECT_TRUE(elementExists(path, QStringLiteral("Sheets\\NameList0\\PaperImages\\$00000002"), false));
    EXPECT_FALSE(elementExists(path, QStringLiteral("Sheets\\NameList1\\PaperExtraInfo"), false));
    EXPECT_FALSE(elementExists(path, QStringLiteral("Sheets\\NameList1\\PaperImageInfo"), false));
    // PaperImages is a storage, so it is checked with storage true; the record elements are
    // streams.
    EXPECT_FALSE(elementExists(path, QStringLiteral("Sheets\\NameList1\\PaperImages"), true));

    TLabelData read(nullptr);
    read.loadFromFile(path);
    EXPECT_TRUE(read.extraPaperInfo().sameAs(*maker));
    EXPECT_TRUE(read.imagePaperInfo().sameAs(*templateImages()));
    const auto objects = read.imagePaperInfo().objects(1);
    ASSERT_EQ(objects.size(), 1u);
    const auto* box = dynamic_cast<const TTestBox*>(objects[0]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->rect(), TRect(1, 2, 300, 400));
    // Loading leaves the document unmodified, and so does switching sheets back and forth
    // afterwards.
    EXPECT_FALSE(read.modified());
    read.setCurrentSheet(1);
    EXPECT_TRUE(read.extraPaperInfo().isEmpty());
    EXPECT_TRUE(read.imagePaperInfo().isEmpty());
    read.setCurrentSheet(0);
    EXPECT_EQ(read.extraPaperInfo().company(), QStringLiteral("シール工業"));
    EXPECT_FALSE(read.modified());
}

// Saving again to the same path must remove the elements an earlier save wrote once the records
// are cleared.
TEST_F(LabelSheetRecords, ClearedRecordsLeaveNoElementsBehindOnSave) {
    const QString path = documentPath(QStringLiteral("sheet_records_cleared.lbx"));
    TLabelData data(nullptr);
    data.setPaper(*matrixPaper(QStringLiteral("Four"), 2, 2));
    data.setExtraPaperInfo(makerRecord(QStringLiteral("Maker")).get());
    data.setImagePaperInfo(templateImages().get());
    data.saveToFile(path);
    // ASSERT makes sure the storage existed, so its absence after the second save can only come
    // from removal.
    ASSERT_TRUE(elementExists(path, QStringLiteral("Sheets\\NameList0\\PaperImages"), true));
    data.setExtraPaperInfo(nullptr);
    data.setImagePaperInfo(nullptr);
    data.saveToFile(path);
    EXPECT_FALSE(elementExists(path, QStringLiteral("Sheets\\NameList0\\PaperExtraInfo"), false));
    EXPECT_FALSE(elementExists(path, QStringLiteral("Sheets\\NameList0\\PaperImageInfo"), false));
    EXPECT_FALSE(elementExists(path, QStringLiteral("Sheets\\NameList0\\PaperImages"), true));
}

// A document built with a store copies that store's product record and its two company records
// (company 1 as creatorInfoE, company 2 as creatorInfoJ) without counting as modified. Loading a
// file replaces only the product record.
TEST_F(LabelSheetRecords, NewDocumentTakesProductZeroAndTheCompanyRecordsLoadTakesOnlyTheProduct) {
    TProductDB store;
    // The product saved here is the record the new document must pick up; company1 and company2
    // are read back from the store so their identities can be compared.
    store.initialise();
    TProductInfo product;
    product.setValue(0, QStringLiteral("ベスト盤"));
    store.save(product);
    TProductInfo company1, company2;
    store.readCompany1(company1);
    store.readCompany2(company2);

    const QString path = documentPath(QStringLiteral("products.lbx"));
    {
        TLabelData data(nullptr, &store);
        EXPECT_TRUE(data.productInfo().isSameRecord(product));
        EXPECT_EQ(data.productInfo().value(0), QStringLiteral("ベスト盤"));
        EXPECT_TRUE(data.creatorInfoE().isSameRecord(company1));
        EXPECT_TRUE(data.creatorInfoJ().isSameRecord(company2));
        EXPECT_FALSE(data.modified());
        data.setPaper(*matrixPaper(QStringLiteral("A"), 1, 1));
        data.saveToFile(path);
    }
    // other is built without a store; its creator guid is taken before loading to show that
    // loading keeps it.
    TLabelData other(nullptr);
    const Guid creatorBefore = other.creatorInfoE().guid();
    other.loadFromFile(path);
    EXPECT_TRUE(other.productInfo().isSameRecord(product));
    EXPECT_EQ(other.productInfo().value(0), QStringLiteral("ベスト盤"));
    EXPECT_EQ(other.creatorInfoE().guid(), creatorBefore);
}

}  // namespace
}  // namespace poremi
