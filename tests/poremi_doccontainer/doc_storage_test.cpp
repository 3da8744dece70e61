/*
 * Tests the compound-file document container. It covers TDocStorage trees and path operations,
 * TDocStream sharing and exclusivity, change tracking, TFileStorage open modes and commit, and
 * TTemporaryStorage's working file with saveTo and loadFrom. Helpers write and read whole streams,
 * dump a storage tree as path and size lines, and build a document-like tree of a sheet with
 * labels and previews through the name lists. The save tests damage the working file or cap the
 * file size a write may reach, so that saves fail at many points. They then check that the target
 * file is byte-for-byte as before and that no stray file is left beside it.
 */
#include "base/native_path.h"
#include "document/container/doc_name_list.h"
#include "document/container/doc_storage.h"
#include "document/container/doc_stream.h"
#include "document/container/gmem_stream.h"
#include "document/container/storage_mode.h"
#include "document/container/zlib_stream.h"
#include "platform/cfb/compound_file_error.h"
#include "tests/poremi_doccontainer/cfb_error_code.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_data.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace poremi {
namespace {

using test::cfbErrorOf;

// fmCreate replaces any stream of that name, and the tests below rely on it creating the storages
// along a path such as Sheets\NameList0.
void writeStream(TDocStorage& storage, const QString& name, const QByteArray& bytes) {
    TDocStream(storage, fmCreate, name).writeBytes(bytes);
}

QByteArray readStream(TDocStorage& storage, const QString& name) {
    TDocStream stream(storage, fmOpenRead | fmShareExclusive, name);
    return stream.readRest();
}

// A missing or unreadable file gives an empty array, which the tests rule out with ASSERT_FALSE
// before comparing.
QByteArray fileBytes(const QString& nativePath) {
    QFile file(nativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tree as "path<TAB>size" lines, storages with a trailing "\".
QStringList treeOf(TDocStorage& storage, const QString& prefix = QString()) {
    QStringList lines;
    // Elements appear in the order the interface lists them, each storage line followed by its
    // subtree. Each subtree is opened without the create flag.
    for (const cfb::ElementInfo& e : storage.interface().elements()) {
        if (e.type == cfb::ElementType::Storage) {
            lines << prefix + e.name + u'\\';
            TDocStorage sub(storage, false, e.name);
            lines << treeOf(sub, prefix + e.name + u'\\');
        } else {
            lines << QStringLiteral("%1%2\t%3").arg(prefix, e.name).arg(e.size);
        }
    }
    return lines;
}

// The tree a document holds: one sheet with two labels, the second compressed, and previews.
void writeDocumentTree(TRootStorage& root) {
    writeStream(root, QStringLiteral("DataInfo"), test::patternBytes(120, 1));
    TDocStorageList sheets(root, QStringLiteral("Sheets\\NameList"));
    const int sheet = sheets.addItem();
    TDocStorage folder(root, true, sheets.itemPath(sheet));
    writeStream(folder, QStringLiteral("Info"), test::patternBytes(80, 2));
    writeStream(folder, QStringLiteral("PaperInfo"), test::patternBytes(900, 3));
    // The label and preview lists live in the sheet folder, so their items NameList0, NameList1,
    // Preview0 and Preview1 sit beside the list streams.
    TDocStreamList labels(root, folder.path() + QStringLiteral("\\NameList"));
    TDocStreamList previews(root, folder.path() + QStringLiteral("\\Preview"));
    for (int k = 0; k < 2; ++k) {
        const QByteArray objects = test::patternBytes(3000 + k, 10 + k);
        // Only the second label goes through CompressBytes, so after reload its stored size is the
        // compressed size, while the first stays at 3000 bytes.
        labels.openItem(labels.addItem(), fmCreate)->writeBytes(k == 1 ? CompressBytes(objects) : objects);
        previews.openItem(previews.addItem(), fmCreate)->writeBytes("\x89PNG" + test::patternBytes(5000, 20 + k));
    }
}

TEST(DocStorage, DocumentTreeSurvivesSaveAndLoad) {
    const QString target = fromNativePath(test::freshFolder(QStringLiteral("doc-tree")) + QStringLiteral("/label.lbx"));
    {
        TTemporaryStorage temp;
        writeDocumentTree(temp);
        temp.saveTo(target);
        EXPECT_FALSE(temp.isChanged());
    }
    TTemporaryStorage loaded;
    loaded.loadFrom(target);
    EXPECT_FALSE(loaded.isChanged());
    // A list stream's size is the 4-byte counter plus its names with CRLF. "NameList0\r\n" is 11
    // bytes, the two preview names 20 and the two label names 22. The order is the one elements()
    // gives after the reload, not the order of writing.
    const QStringList expected = {
        QStringLiteral("Sheets\\"),
        QStringLiteral("Sheets\\NameList\t%1").arg(4 + 11),
        QStringLiteral("Sheets\\NameList0\\"),
        QStringLiteral("Sheets\\NameList0\\Info\t80"),
        QStringLiteral("Sheets\\NameList0\\Preview\t%1").arg(4 + 20),
        QStringLiteral("Sheets\\NameList0\\NameList\t%1").arg(4 + 22),
        QStringLiteral("Sheets\\NameList0\\Preview0\t5004"),
        QStringLiteral("Sheets\\NameList0\\Preview1\t5004"),
        QStringLiteral("Sheets\\NameList0\\NameList0\t3000"),
        QStringLiteral("Sheets\\NameList0\\NameList1\t%1").arg(CompressBytes(test::patternBytes(3001, 11)).size()),
        QStringLiteral("Sheets\\NameList0\\PaperInfo\t900"),
        QStringLiteral("DataInfo\t120"),
    };
    EXPECT_EQ(treeOf(loaded), expected);
    TDocStreamList labels(loaded, QStringLiteral("Sheets\\NameList0\\NameList"));
    TDocStream label(loaded, fmOpenRead | fmShareExclusive, labels.itemPath(1));
    quint32 length = 0;
    // IsCompressed recognises the compressed stream and yields the uncompressed length that
    // Decompress is given.
    ASSERT_TRUE(IsCompressed(label, length));
    TGMEMStream objects;
    Decompress(label, objects, length);
    EXPECT_EQ(objects.block(), test::patternBytes(3001, 11));
}

TEST(DocStorage, ElementOperationsByPath) {
    TTemporaryStorage root;
    root.createStorage(QStringLiteral("A\\B\\C"));
    EXPECT_TRUE(root.storageExists(QStringLiteral("A\\B\\C")));
    EXPECT_FALSE(root.streamExists(QStringLiteral("A\\B\\C")));
    // Paths are relative to the storage: ".." goes up to its parent and a leading backslash starts
    // at the root. So b reaches A\InA both as ..\InA and as \A\InA.
    TDocStorage b(root, false, QStringLiteral("A\\B"));
    writeStream(b, QStringLiteral("..\\InA"), test::patternBytes(10, 1));
    writeStream(b, QStringLiteral("C\\InC"), test::patternBytes(5000, 2));
    EXPECT_TRUE(root.streamExists(QStringLiteral("A\\InA")));
    EXPECT_TRUE(b.streamExists(QStringLiteral("\\A\\InA")));
    EXPECT_FALSE(root.streamExists(QStringLiteral("A\\Missing")));
    // A storage missing along the path makes streamExists return false without throwing.
    EXPECT_FALSE(root.streamExists(QStringLiteral("Missing\\InA")));

    QStringList storages, streams;
    TDocStorage a(root, false, QStringLiteral("A"));
    // Only direct children are listed, with storages and streams kept in separate lists.
    a.listStorages(storages);
    a.listStreams(streams);
    EXPECT_EQ(storages, QStringList{QStringLiteral("B")});
    EXPECT_EQ(streams, QStringList{QStringLiteral("InA")});

    // moveElement takes a path down into a substorage and a new name inside a, and the source is
    // gone afterwards.
    a.moveElement(QStringLiteral("B\\C\\InC"), QStringLiteral("Moved"));
    EXPECT_EQ(readStream(a, QStringLiteral("Moved")), test::patternBytes(5000, 2));
    EXPECT_FALSE(root.streamExists(QStringLiteral("A\\B\\C\\InC")));

    TDocStorage copy(root, true, QStringLiteral("Copy"));
    // copyTo copies the whole subtree, nested storages included.
    a.copyTo(copy);
    EXPECT_EQ(readStream(root, QStringLiteral("Copy\\Moved")), test::patternBytes(5000, 2));
    EXPECT_TRUE(root.storageExists(QStringLiteral("Copy\\B\\C")));

    // deleteElement reports whether something was removed. It is true the first time, and false
    // once the element is gone or when a storage on the path is missing.
    EXPECT_TRUE(root.deleteElement(QStringLiteral("Copy\\B")));
    EXPECT_FALSE(root.deleteElement(QStringLiteral("Copy\\B")));
    EXPECT_FALSE(root.deleteElement(QStringLiteral("Nowhere\\B")));
    // Missing storages are an error without the create flag.
    try {
        TDocStorage missing(root, false, QStringLiteral("Nowhere"));
        FAIL();
    } catch (const cfb::CompoundFileError& error) {
        EXPECT_EQ(error.code(), cfb::ErrorCode::FileNotFound);
    }
    EXPECT_EQ(cfbErrorOf([&] { TDocStream(root, fmOpenRead, QStringLiteral("A\\Missing")); }), cfb::ErrorCode::FileNotFound);
}

TEST(DocStorage, TwoStreamsOfOneSheetFolderShareTheFolder) {
    TTemporaryStorage root;
    writeStream(root, QStringLiteral("Sheets\\NameList0\\Info"), "info");
    writeStream(root, QStringLiteral("Sheets\\NameList0\\PaperInfo"), "paper");
    // Both streams are opened exclusively yet share their sheet storage. The two folder()
    // interfaces and a third TDocStorage on the same path, spelled in lower case, are the same
    // object.
    TDocStream info(root, fmOpenReadWrite | fmShareExclusive, QStringLiteral("Sheets\\NameList0\\Info"));
    TDocStream paper(root, fmOpenReadWrite | fmShareExclusive, QStringLiteral("Sheets\\NameList0\\PaperInfo"));
    TDocStorage sheet(root, false, QStringLiteral("sheets\\namelist0"));  // names ignore case
    EXPECT_EQ(info.readRest(), QByteArray("info"));
    EXPECT_EQ(paper.readRest(), QByteArray("paper"));
    EXPECT_EQ(&info.folder().interface(), &paper.folder().interface());
    EXPECT_EQ(&sheet.interface(), &info.folder().interface());
    // The stream itself stays exclusive.
    EXPECT_EQ(cfbErrorOf([&] { TDocStream(root, fmOpenRead | fmShareExclusive, QStringLiteral("Sheets\\NameList0\\Info")); }),
              cfb::ErrorCode::AccessDenied);
    // streamExists still finds the stream while it is held open exclusively.
    EXPECT_TRUE(root.streamExists(QStringLiteral("Sheets\\NameList0\\Info")));
}

TEST(DocStorage, IsChangedSeesStreamContents) {
    TTemporaryStorage root;
    writeStream(root, QStringLiteral("Data"), "abc");
    // rememberState records the current contents and isChanged compares against them. Reading
    // leaves it false, while rewriting the first byte without changing the size makes it true.
    root.rememberState();
    EXPECT_FALSE(root.isChanged());
    {
        TDocStream stream(root, fmOpenRead | fmShareExclusive, QStringLiteral("Data"));
        stream.readRest();
    }
    EXPECT_FALSE(root.isChanged());
    {
        TDocStream stream(root, fmOpenReadWrite | fmShareExclusive, QStringLiteral("Data"));
        stream.writeBytes("x");  // same size, new content
    }
    EXPECT_TRUE(root.isChanged());
    root.rememberState();
    // A size change alone is also seen: after rememberState, truncating to one byte makes
    // isChanged true.
    TDocStream(root, fmOpenReadWrite | fmShareExclusive, QStringLiteral("Data")).setSize(1);
    EXPECT_TRUE(root.isChanged());
}

TEST(DocStorage, FileStorageModes) {
    const QString folder = test::freshFolder(QStringLiteral("file-storage"));
    const QString name = fromNativePath(folder + QStringLiteral("/papers.ppr"));
    {
        // fmCreate opens the new file for read-write and exclusively. fmOpenWrite still allows
        // reading, as readStream on it shows, so its access bits are fmOpenReadWrite.
        TFileStorage created(name, fmCreate);
        EXPECT_EQ(created.mode(), fmOpenReadWrite | fmShareExclusive);
        writeStream(created, QStringLiteral("Papers"), test::patternBytes(7000, 1));
        created.commit();
    }
    {
        TFileStorage written(name, fmOpenWrite | fmShareExclusive);
        EXPECT_EQ(written.mode() & 3, fmOpenReadWrite);
        EXPECT_EQ(readStream(written, QStringLiteral("Papers")), test::patternBytes(7000, 1));
        writeStream(written, QStringLiteral("More"), "m");
        written.commit();
    }
    TFileStorage reader(name, fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(readStream(reader, QStringLiteral("More")), QByteArray("m"));
    // A read-only file storage refuses a new stream with AccessDenied, and a missing file opened
    // for reading gives FileNotFound.
    EXPECT_EQ(cfbErrorOf([&] { writeStream(reader, QStringLiteral("No"), "n"); }), cfb::ErrorCode::AccessDenied);
    EXPECT_EQ(cfbErrorOf([&] { TFileStorage(fromNativePath(folder + QStringLiteral("/missing.ppr")), fmOpenRead); }),
              cfb::ErrorCode::FileNotFound);
}

TEST(DocStorage, WritingAFileStorageLeavesTheFileAsItWasUntilCommit) {
    const QString folder = test::freshFolder(QStringLiteral("file-storage-commit"));
    const QString name = fromNativePath(folder + QStringLiteral("/label.lbx"));
    {
        TFileStorage created(name, fmCreate);
        writeStream(created, QStringLiteral("DataInfo"), test::patternBytes(3000, 1));
        created.commit();
    }
    const QByteArray before = fileBytes(toNativePath(name));
    ASSERT_FALSE(before.isEmpty());
    // Under each mode, writing 90000 bytes leaves the file on disk unchanged while the storage is
    // open and after it is dropped without commit. No side file is left in the folder either.
    for (const int mode : {fmCreate, fmOpenReadWrite | fmShareExclusive, fmOpenWrite | fmShareDenyWrite}) {
        {
            TFileStorage root(name, mode);
            writeStream(root, QStringLiteral("DataInfo"), test::patternBytes(90000, 2));
            EXPECT_EQ(fileBytes(toNativePath(name)), before) << "mode " << mode;
        }
        EXPECT_EQ(fileBytes(toNativePath(name)), before) << "mode " << mode;
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("label.lbx")});
}

TEST(DocStorage, TemporaryFileLivesInTheTemporaryFolderAndGoesWithItsRoot) {
    QString name;
    {
        TTemporaryStorage root;
        name = root.fileName();
        // The working file is an mtf-prefixed file in the system temporary folder. commit writes
        // it to disk, and it is deleted when the storage is destroyed.
        EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QStringLiteral("mtf")));
        EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        writeStream(root, QStringLiteral("S"), "s");
        root.commit();
        EXPECT_TRUE(QFile::exists(name));
    }
    EXPECT_FALSE(QFile::exists(name));
}

TEST(DocStorage, SaveThatFailsHalfWayLeavesTheOldFileIntact) {
    const QString folder = test::freshFolder(QStringLiteral("failing-save"));
    const QString target = fromNativePath(folder + QStringLiteral("/label.lbx"));
    {
        TTemporaryStorage first;
        writeDocumentTree(first);
        first.saveTo(target);
    }
    const QByteArray before = fileBytes(toNativePath(target));
    ASSERT_FALSE(before.isEmpty());

    TTemporaryStorage temp;
    // Two 200000-byte streams make the working file larger than 400000 bytes, so cutting it to
    // 300000 loses part of Second. saveTo then throws while copying, and the target keeps its old
    // bytes with no stray file beside it.
    writeStream(temp, QStringLiteral("First"), test::patternBytes(200000, 1));
    writeStream(temp, QStringLiteral("Second"), test::patternBytes(200000, 2));
    temp.commit();
    // The disk loses the second half of the working file: the copy fails while reading "Second".
    ASSERT_TRUE(QFile(temp.fileName()).resize(300000));
    EXPECT_THROW(temp.saveTo(target), cfb::CompoundFileError);
    EXPECT_EQ(fileBytes(toNativePath(target)), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("label.lbx")});

    // A target that cannot be created fails before anything is written.
    EXPECT_THROW(temp.saveTo(fromNativePath(folder + QStringLiteral("/no/such/folder.lbx"))), cfb::CompoundFileError);
}

TEST(DocStorage, SaveFailingAtAnyWriteLeavesTheOldFileIntact) {
    const QString folder = test::freshFolder(QStringLiteral("full-disk"));
    const QString target = fromNativePath(folder + QStringLiteral("/label.lbx"));
    {
        TTemporaryStorage first;
        writeDocumentTree(first);
        first.saveTo(target);
    }
    const QByteArray before = fileBytes(toNativePath(target));
    ASSERT_FALSE(before.isEmpty());

    // Larger than the writes the device gathers, so that data reaches the disk before the
    // commit as well as during it.
    TTemporaryStorage temp;
    // Six 300000-byte streams give a save far larger than the writes the device gathers. Forty
    // small streams of 0 to 1950 bytes add many entries to the tables.
    for (int i = 0; i < 6; ++i) writeStream(temp, QStringLiteral("Sheet%1").arg(i), test::patternBytes(300000, i));
    for (int i = 0; i < 40; ++i) writeStream(temp, QStringLiteral("Small%1").arg(i), test::patternBytes(50 * i, 100 + i));
    // A first save to a probe file measures the size of a full save. The probe is then removed so
    // that only label.lbx is left in the folder.
    QString saved = fromNativePath(folder + QStringLiteral("/probe.lbx"));
    temp.saveTo(saved);
    const qint64 size = QFileInfo(toNativePath(saved)).size();
    ASSERT_TRUE(QFile::remove(toNativePath(saved)));

    // The disk fills up at every point of the save in turn: in the data, in the tables written
    // by the commit, at the very last sector.
    std::vector<qint64> limits;
    // Limits in steps of size/29 from 0, plus points 4096, 1024, 512 and 1 byte short of the full
    // size, make the save fail in the data, in the commit tables and at the last sector.
    for (qint64 limit = 0; limit < size; limit += size / 29) limits.push_back(limit);
    for (qint64 back : {4096, 1024, 512, 1}) limits.push_back(size - back);
    for (const qint64 limit : limits) {
        {
            // FileSizeLimit caps the size a write may reach within this scope, and each capped
            // save must throw WriteFault. After the cap is lifted, the target and the folder must
            // be exactly as before.
            test::FileSizeLimit full{rlim_t(limit)};
            try {
                temp.saveTo(target);
                ADD_FAILURE() << "a save of " << size << " bytes succeeded with room for " << limit;
            } catch (const cfb::CompoundFileError& error) {
                EXPECT_EQ(error.code(), cfb::ErrorCode::WriteFault) << "limit " << limit;
            }
        }
        ASSERT_EQ(fileBytes(toNativePath(target)), before) << "limit " << limit;
        ASSERT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("label.lbx")}) << "limit " << limit;
    }
    {
        // A cap equal to the measured size is just enough, so the save needs no more room than its
        // final file.
        test::FileSizeLimit exact{rlim_t(size)};
        temp.saveTo(target);
    }
    TTemporaryStorage loaded;
    loaded.loadFrom(target);
    EXPECT_EQ(readStream(loaded, QStringLiteral("Sheet5")), test::patternBytes(300000, 5));
    EXPECT_EQ(readStream(loaded, QStringLiteral("Small39")), test::patternBytes(50 * 39, 139));
}

// A text file is not a compound file, so loadFrom throws NotCompoundFile, and the working file
// keeps its streams.
TEST(DocStorage, LoadingSomethingElseFailsAndKeepsTheWorkingFile) {
    const QString folder = test::freshFolder(QStringLiteral("bad-load"));
    const QString text = folder + QStringLiteral("/notes.lbx");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("just some text that is long enough to be mistaken for nothing at all");
    }
    TTemporaryStorage temp;
    writeStream(temp, QStringLiteral("Kept"), "k");
    try {
        temp.loadFrom(fromNativePath(text));
        FAIL();
    } catch (const cfb::CompoundFileError& error) {
        EXPECT_EQ(error.code(), cfb::ErrorCode::NotCompoundFile);
    }
    EXPECT_EQ(readStream(temp, QStringLiteral("Kept")), QByteArray("k"));
}

}  // namespace
}  // namespace poremi
