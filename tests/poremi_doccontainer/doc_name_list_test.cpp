/*
 * Tests TDocStreamList and TDocStorageList, which keep a list stream holding a little-endian
 * 32-bit counter followed by CRLF-terminated item names. New names are made from the list's prefix
 * plus the counter. writeListStream and rawStream write and read that stored form directly, so the
 * tests can check the layout and feed in damaged or hostile lists. The tests cover counters that
 * never reuse a number, deleting items and their elements, recovering from a stale counter,
 * read-only roots, truncated streams, and refusing item names that are not plain element names.
 */
#include "base/native_path.h"
#include "base/text_codec.h"
#include "document/container/container_error.h"
#include "document/container/doc_name_list.h"
#include "document/container/storage_mode.h"
#include "tests/poremi_doccontainer/cfb_error_code.h"
#include "tests/support/test_environment.h"

#include <QtCore/QtEndian>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::cfbErrorOf;

// Writes the counter into the four little-endian bytes that come ahead of the item lines.
void writeListStream(TRootStorage& root, const QString& path, qint32 counter, const QByteArray& lines) {
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(counter, bytes.data());
    TDocStream(root, fmCreate, path).writeBytes(bytes + lines);
}

QByteArray rawStream(TRootStorage& root, const QString& path) {
    TDocStream stream(root, fmOpenRead | fmShareExclusive, path);
    return stream.readRest();
}

TEST(DocNameList, NumbersAreNeverHandedOutTwice) {
    TTemporaryStorage root;
    {
        // The prefix is the last element of the list path. Items live beside the list stream in
        // the same storage, so item 1 is Sheets\NameList0\NameList1.
        TDocStreamList list(root, QStringLiteral("Sheets\\NameList0\\NameList"));
        EXPECT_EQ(list.prefix(), QStringLiteral("NameList"));
        for (int i = 0; i < 3; ++i) list.openItem(list.addItem(), fmCreate)->writeBytes("label");
        EXPECT_EQ(list.itemPath(1), QStringLiteral("Sheets\\NameList0\\NameList1"));
        // Deleting item 1 removes its stream too, but the counter stays at 3. The next item is
        // therefore NameList3, and the counter becomes 4.
        list.deleteItem(1);
        EXPECT_FALSE(root.streamExists(QStringLiteral("Sheets\\NameList0\\NameList1")));
        EXPECT_EQ(list.item(list.addItem()), QStringLiteral("NameList3"));
        EXPECT_EQ(list.counter(), 4);
    }
    // After the scope the list stream holds counter 4, then the three remaining names, each ending
    // in CRLF.
    const QByteArray stored = rawStream(root, QStringLiteral("Sheets\\NameList0\\NameList"));
    EXPECT_EQ(qFromLittleEndian<qint32>(stored.constData()), 4);
    EXPECT_EQ(stored.mid(4), QByteArray("NameList0\r\nNameList2\r\nNameList3\r\n"));
    // Reloaded, the list goes on where it stopped.
    TDocStreamList again(root, QStringLiteral("Sheets\\NameList0\\NameList"));
    EXPECT_EQ(again.items(), (QStringList{QStringLiteral("NameList0"), QStringLiteral("NameList2"), QStringLiteral("NameList3")}));
    EXPECT_EQ(again.item(again.addItem()), QStringLiteral("NameList4"));
}

TEST(DocNameList, ElementsAndEntries) {
    TTemporaryStorage root;
    TDocStreamList previews(root, QStringLiteral("Sheets\\NameList0\\Preview"));
    const int first = previews.addItem();
    // addItem only adds a name, while itemExists looks for the element. It is false until the
    // stream is created, and false for an index beyond the list.
    EXPECT_FALSE(previews.itemExists(first));  // named, not yet written
    previews.openItem(first, fmCreate)->writeBytes("BM");
    EXPECT_TRUE(previews.itemExists(first));
    EXPECT_FALSE(previews.itemExists(7));
    // deleteItemElement removes the stream but keeps the name in the list, so count is still 1.
    previews.deleteItemElement(first);
    EXPECT_FALSE(previews.itemExists(first));
    EXPECT_EQ(previews.count(), 1);

    // A storage list names storages instead of streams, and the caller creates the storage itself.
    TDocStorageList sheets(root, QStringLiteral("Sheets\\NameList"));
    const int sheet = sheets.addItem();
    root.createStorage(sheets.itemPath(sheet));
    EXPECT_TRUE(sheets.itemExists(sheet));
}

TEST(DocNameList, StoredCounterBelowTheItemsContinuesAfterTheHighest) {
    TTemporaryStorage root;
    // The stored counter 1 is below Preview5, so loading raises it past the highest numbered item
    // with this prefix and the next name is Preview6. Other9 is kept as an item, making the count
    // 3, but it plays no part in the counter.
    writeListStream(root, QStringLiteral("Preview"), 1, "Preview0\r\nPreview5\r\nOther9\r\n");
    TDocStreamList list(root, QStringLiteral("Preview"));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(list.addItem()), QStringLiteral("Preview6"));
}

TEST(DocNameList, ReadOnlyRootNeedsTheListStream) {
    const QString name = fromNativePath(test::freshFolder(QStringLiteral("read-only-list")) + QStringLiteral("/d.lbx"));
    {
        TFileStorage file(name, fmCreate);
        // A writable root with no list stream gets an empty one. A read-only root only opens an
        // existing list stream, and reports FileNotFound when it is absent.
        TDocStreamList created(file, QStringLiteral("Sheets\\NameList"));  // writable: created empty
        EXPECT_EQ(created.count(), 0);
        file.commit();
    }
    TFileStorage reader(name, fmOpenRead | fmShareExclusive);
    EXPECT_NO_THROW(TDocStreamList(reader, QStringLiteral("Sheets\\NameList")));
    EXPECT_EQ(cfbErrorOf([&] { TDocStreamList(reader, QStringLiteral("Sheets\\Missing")); }), cfb::ErrorCode::FileNotFound);
}

TEST(DocNameList, BrokenListStreamIsAnError) {
    TTemporaryStorage root;
    // Two bytes cannot hold the four-byte counter, so loading throws EContainerError with
    // StreamEnded.
    TDocStream(root, fmCreate, QStringLiteral("NameList")).writeBytes("ab");
    try {
        TDocStreamList list(root, QStringLiteral("NameList"));
        FAIL();
    } catch (const EContainerError& error) {
        EXPECT_EQ(error.fault(), ContainerFault::StreamEnded);
    }
}

// Items read from a file are names of elements beside the list stream, never paths: a hostile
// list must not reach, overwrite or destroy another element of the container.
TEST(DocNameList, ItemsThatAreNotPlainElementNamesAreRefused) {
    const char* const hostile[] = {
        "..",
        ".",
        "..\\DataInfo",
        "Sheets\\NameList0",
        "a/b",
        "\\DataInfo",
        "Name:1",
        "Name!1",
        "Tab\tName",
        "Bell\x07",
        "Del\x7F",
        "",  // an empty line between entries would name the folder itself
        "A0123456789012345678901234567890",  // 32 units
    };
    // Each name sits between two valid entries, so it alone can cause the failure. Every one of
    // them makes the constructor report InvalidName, whether it climbs out with "..", contains a
    // separator, uses a forbidden or control character, is empty, or runs to 32 units.
    for (const char* name : hostile) {
        TTemporaryStorage root;
        writeListStream(root, QStringLiteral("Sheets\\Preview"), 1, QByteArray("Preview0\r\n") + name + "\r\nPreview1\r\n");
        EXPECT_EQ(cfbErrorOf([&] { TDocStreamList(root, QStringLiteral("Sheets\\Preview")); }), cfb::ErrorCode::InvalidName)
            << name;
    }
    // The longest plain name, and names with dots and non-ASCII characters, are fine.
    TTemporaryStorage root;
    // A 31-unit name is accepted, and so is a name that merely starts with dots. CP932 bytes are
    // read as one non-ASCII name, giving a count of 3.
    writeListStream(root, QStringLiteral("Preview"), 1,
                    "A012345678901234567890123456789\r\n..x\r\n" + cp932::encode(QStringLiteral("プレビュー")) + "\r\n");
    EXPECT_EQ(TDocStreamList(root, QStringLiteral("Preview")).count(), 3);
}

}  // namespace
}  // namespace poremi
