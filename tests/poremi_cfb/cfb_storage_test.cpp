/*
 * Tests for the compound-file `Storage` API. They build trees of storages and streams in memory,
 * in temporary files and in real files, then commit and reopen them, or reparse `bytes()`, to
 * check that contents, names, order and class ids survive. Other tests check share modes, error
 * codes, the reuse of freed space, the change counter, and that file saves replace the target only
 * on commit. The helpers at the top open, write and check an element in one call, so each test
 * reads as a list of steps. Element handles are scoped or `reset()` whenever a later step needs
 * the element to be closed.
 */
#include "platform/cfb/compound_file_error.h"
#include "platform/cfb/storage.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_data.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace poremi::cfb {
namespace {


// The handle is a temporary and ends with this statement, so the stream is closed again; later
// opens in exclusive mode rely on this.
QByteArray readStream(Storage& storage, const QString& name) { return storage.openStream(name, kReadExclusive)->readAll(); }

// Creates the stream or replaces one already there. Replacing under a differently cased name also
// takes on the new spelling, as the large-storage test expects.
void writeStream(Storage& storage, const QString& name, const QByteArray& bytes) {
    storage.createStream(name, kReadWriteExclusive)->write(bytes);
}

// Runs the action and returns the code of the `CompoundFileError` it throws. Any other exception
// passes through and fails the test.
ErrorCode codeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CompoundFileError& error) {
        return error.code();
    }
    // The action threw nothing. The failure is recorded here, so even an expectation of `TooLarge`
    // still fails the test.
    ADD_FAILURE() << "no error";
    // Any code would do; this one only satisfies the return type.
    return ErrorCode::TooLarge;
}

// Round-trips a small tree through a real file. It mixes an empty stream, a small one, a large one
// and two that straddle the 4096-byte cutoff for the mini stream, under a storage with a class id
// and a non-ASCII name.
TEST(CompoundFile, TreeOfStoragesAndStreamsSurvivesReopening) {
    const QString path = test::freshFolder(QStringLiteral("tree")) + QStringLiteral("/t.cfb");
    const Guid classId = *Guid::fromString(QStringLiteral("{01234567-89AB-CDEF-0123-456789ABCDEF}"));
    {
        auto root = Storage::createFile(path);
        writeStream(*root, QStringLiteral("Empty"), {});
        writeStream(*root, QStringLiteral("Small"), test::patternBytes(100, 1));
        auto sheets = root->createStorage(QStringLiteral("Sheets"), kReadWriteExclusive);
        sheets->setClassId(classId);
        auto sheet = sheets->createStorage(QStringLiteral("日本語のシート"), kReadWriteExclusive);
        writeStream(*sheet, QStringLiteral("Big"), test::patternBytes(70000, 2));
        writeStream(*sheet, QStringLiteral("Edge"), test::patternBytes(4096, 3));
        writeStream(*sheet, QStringLiteral("JustBelow"), test::patternBytes(4095, 4));
        // Commits before the block ends, so the file is complete when it is reopened for reading
        // below.
        root->commit();
    }
    auto root = Storage::openFile(path, kReadExclusive);
    const QList<ElementInfo> top = root->elements();
    // Shorter names come first, so "Sheets" (6 units) comes after "Empty" and "Small" (5 each),
    // even though it was created between them. "Empty" comes before "Small" because E < S.
    ASSERT_EQ(top.size(), 3);
    // Directory order: shorter names first.
    EXPECT_EQ(top[0].name, QStringLiteral("Empty"));
    EXPECT_EQ(top[1].name, QStringLiteral("Small"));
    EXPECT_EQ(top[2].name, QStringLiteral("Sheets"));
    EXPECT_EQ(top[2].type, ElementType::Storage);
    // A storage carries a creation time, and it survives the reopen.
    EXPECT_TRUE(top[2].created.isValid());
    EXPECT_EQ(readStream(*root, QStringLiteral("small")), test::patternBytes(100, 1));  // names ignore case
    EXPECT_TRUE(readStream(*root, QStringLiteral("Empty")).isEmpty());
    // Upper case still finds "Sheets" because lookup ignores case.
    auto sheets = root->openStorage(QStringLiteral("SHEETS"), kReadExclusive);
    EXPECT_EQ(sheets->classId(), classId);
    auto sheet = sheets->openStorage(QStringLiteral("日本語のシート"), kReadExclusive);
    EXPECT_EQ(readStream(*sheet, QStringLiteral("Big")), test::patternBytes(70000, 2));
    EXPECT_EQ(readStream(*sheet, QStringLiteral("Edge")), test::patternBytes(4096, 3));
    EXPECT_EQ(readStream(*sheet, QStringLiteral("JustBelow")), test::patternBytes(4095, 4));
}

TEST(CompoundFile, StreamsReadWriteSeekAndResizeAcrossTheMiniStreamBoundary) {
    auto root = Storage::createMemory();
    auto stream = root->createStream(QStringLiteral("S"), kReadWriteExclusive);
    // 3000 bytes is below the 4096-byte cutoff, so the stream starts in the mini stream.
    QByteArray expected = test::patternBytes(3000, 5);
    stream->write(expected);
    // Grows into regular sectors by a write past the end: the gap reads as zeros.
    stream->seek(6000);
    // Seeking to 6000 and writing 10 bytes makes the size 6010. Bytes 3000 to 5999 were never
    // written, so 3000 zero bytes sit between the two patterns.
    stream->write(test::patternBytes(10, 6));
    expected += QByteArray(3000, '\0') + test::patternBytes(10, 6);
    stream->seek(0);
    EXPECT_EQ(stream->readAll(), expected);
    // Back into the mini stream by shrinking, then out again by resizing.
    stream->resize(1000);
    stream->seek(0);
    EXPECT_EQ(stream->readAll(), expected.left(1000));
    // Growing to 5000 bytes adds 4000 zero bytes after the kept 1000.
    stream->resize(5000);
    stream->seek(0);
    EXPECT_EQ(stream->readAll(), expected.left(1000) + QByteArray(4000, '\0'));
    stream->seek(-10, SeekOrigin::End);
    // From the end, 5000 - 10 = 4990.
    EXPECT_EQ(stream->position(), 4990u);
    stream->write(QByteArray("abc"));
    // Writing "abc" left the position at 4993, so stepping back 3 returns to 4990.
    stream->seek(-3, SeekOrigin::Current);
    char three[3];
    EXPECT_EQ(stream->read(three, 3), 3);
    EXPECT_EQ(QByteArray(three, 3), QByteArray("abc"));
    // A seek from the start to a negative position is rejected with `AccessDenied`.
    EXPECT_EQ(codeOf([&] { stream->seek(-1); }), ErrorCode::AccessDenied);
    // Closes the stream before the commit and the reparse below.
    stream.reset();
    root->commit();
    auto reread = Storage::openMemory(root->bytes());
    QByteArray final = expected.left(1000) + QByteArray(4000, '\0');
    // The expected final contents are the resized stream with "abc" at offset 4990.
    final.replace(4990, 3, "abc");
    EXPECT_EQ(readStream(*reread, QStringLiteral("S")), final);
}

TEST(CompoundFile, DestroyRenameMoveAndCopy) {
    auto root = Storage::createMemory();
    auto a = root->createStorage(QStringLiteral("A"), kReadWriteExclusive);
    auto b = root->createStorage(QStringLiteral("B"), kReadWriteExclusive);
    writeStream(*a, QStringLiteral("one"), test::patternBytes(10, 1));
    writeStream(*a, QStringLiteral("two"), test::patternBytes(5000, 2));
    auto inner = a->createStorage(QStringLiteral("Inner"), kReadWriteExclusive);
    writeStream(*inner, QStringLiteral("deep"), test::patternBytes(20, 3));
    // Releases `Inner` so that it can be opened exclusively again further down.
    inner.reset();

    a->renameElement(QStringLiteral("one"), QStringLiteral("uno"));
    EXPECT_FALSE(a->element(QStringLiteral("one")));
    EXPECT_EQ(readStream(*a, QStringLiteral("uno")), test::patternBytes(10, 1));
    // "TWO" matches the existing "two" once case is ignored, so the rename is refused.
    EXPECT_EQ(codeOf([&] { a->renameElement(QStringLiteral("uno"), QStringLiteral("TWO")); }), ErrorCode::AlreadyExists);

    // Moves a 5000-byte stream into another storage of the same file, under a new name.
    a->moveElementTo(QStringLiteral("two"), *b, QStringLiteral("zwei"));
    EXPECT_FALSE(a->element(QStringLiteral("two")));
    EXPECT_EQ(readStream(*b, QStringLiteral("zwei")), test::patternBytes(5000, 2));
    // A storage cannot go below itself.
    auto innerAgain = a->openStorage(QStringLiteral("Inner"), kReadWriteExclusive);
    // Moving `A` into its own child `Inner` would put it below itself, so the move is refused.
    EXPECT_EQ(codeOf([&] { root->moveElementTo(QStringLiteral("A"), *innerAgain, QStringLiteral("X")); }), ErrorCode::AccessDenied);
    // `Inner` must be closed before it is moved to the other file.
    innerAgain.reset();

    auto copy = root->createStorage(QStringLiteral("Copy"), kReadWriteExclusive);
    // Copies the contents of `A` as they stand now: "uno" and `Inner` with its stream. "two" has
    // already moved to `B`.
    a->copyTo(*copy);
    EXPECT_EQ(readStream(*copy, QStringLiteral("uno")), test::patternBytes(10, 1));
    EXPECT_EQ(readStream(*copy->openStorage(QStringLiteral("Inner"), kReadExclusive), QStringLiteral("deep")), test::patternBytes(20, 3));
    // `Copy` lies inside `root`, so copying `root` into it is refused.
    EXPECT_EQ(codeOf([&] { root->copyTo(*copy); }), ErrorCode::AccessDenied);

    // Across files: the element arrives whole and leaves the source.
    auto other = Storage::createMemory();
    a->moveElementTo(QStringLiteral("Inner"), *other, QStringLiteral("Moved"));
    EXPECT_FALSE(a->element(QStringLiteral("Inner")));
    EXPECT_EQ(readStream(*other->openStorage(QStringLiteral("Moved"), kReadExclusive), QStringLiteral("deep")), test::patternBytes(20, 3));

    // `A` must be closed first; an open element cannot be destroyed, as the share-mode test shows.
    a.reset();
    root->destroyElement(QStringLiteral("A"));
    EXPECT_FALSE(root->element(QStringLiteral("A")));
    // Destroying a name that is already gone reports `FileNotFound`.
    EXPECT_EQ(codeOf([&] { root->destroyElement(QStringLiteral("A")); }), ErrorCode::FileNotFound);
    root->commit();
    auto reread = Storage::openMemory(root->bytes());
    QStringList names;
    for (const ElementInfo& e : reread->elements()) names << e.name;
    // "B" (1 unit) comes before "Copy" (4 units) by length.
    EXPECT_EQ(names, (QStringList{QStringLiteral("B"), QStringLiteral("Copy")}));
}

TEST(CompoundFile, ShareModesAndOpenElements) {
    auto root = Storage::createMemory();
    writeStream(*root, QStringLiteral("S"), "x");
    // While an exclusive handle is open, every other open, destroy, create or rename of the same
    // name fails with `AccessDenied`.
    auto first = root->openStream(QStringLiteral("S"), kReadWriteExclusive);
    EXPECT_EQ(codeOf([&] { root->openStream(QStringLiteral("S"), kReadExclusive); }), ErrorCode::AccessDenied);
    EXPECT_EQ(codeOf([&] { root->destroyElement(QStringLiteral("S")); }), ErrorCode::AccessDenied);
    EXPECT_EQ(codeOf([&] { root->createStream(QStringLiteral("S"), kReadWriteExclusive); }), ErrorCode::AccessDenied);
    EXPECT_EQ(codeOf([&] { root->renameElement(QStringLiteral("S"), QStringLiteral("T")); }), ErrorCode::AccessDenied);
    first.reset();
    // Read access that denies only writers lets several readers share the stream.
    const OpenMode readShared{Access::Read, Share::DenyWrite};
    auto reader1 = root->openStream(QStringLiteral("S"), readShared);
    auto reader2 = root->openStream(QStringLiteral("S"), readShared);
    // A request for write access fails because the open readers deny writing.
    EXPECT_EQ(codeOf([&] { root->openStream(QStringLiteral("S"), {Access::ReadWrite, Share::DenyNone}); }), ErrorCode::AccessDenied);
    // A handle opened for reading rejects writes even though the stream itself is writable.
    EXPECT_EQ(codeOf([&] { reader1->write("y", 1); }), ErrorCode::AccessDenied);

    auto sub = root->createStorage(QStringLiteral("Sub"), kReadWriteExclusive);
    // `sub` is still open exclusively, so the storage cannot be opened a second time.
    EXPECT_EQ(codeOf([&] { root->openStorage(QStringLiteral("Sub"), kReadWriteExclusive); }), ErrorCode::AccessDenied);
    // Opening a storage's name as a stream reports `FileNotFound`, not a type error.
    EXPECT_EQ(codeOf([&] { root->openStream(QStringLiteral("Sub"), kReadExclusive); }), ErrorCode::FileNotFound);
    // 32 units is one too many; the next test shows that 31 are accepted.
    EXPECT_EQ(codeOf([&] { root->createStream(QString(32, u'n'), kReadWriteExclusive); }), ErrorCode::InvalidName);
    EXPECT_EQ(codeOf([&] { root->createStream(QStringLiteral("a\\b"), kReadWriteExclusive); }), ErrorCode::InvalidName);

    root->commit();
    // Reopened with no mode, the storage is read-only, as the two refusals below show.
    auto readOnly = Storage::openMemory(root->bytes());
    EXPECT_EQ(codeOf([&] { readOnly->createStream(QStringLiteral("N"), kReadWriteExclusive); }), ErrorCode::AccessDenied);
    EXPECT_EQ(codeOf([&] { readOnly->openStream(QStringLiteral("S"), kReadWriteExclusive); }), ErrorCode::AccessDenied);
}

TEST(CompoundFile, FreedSpaceIsReusedAndTheFileDoesNotGrow) {
    // A file written in place, so that every commit shows its size.
    auto root = Storage::createTemporary(test::freshFolder(QStringLiteral("reuse")) + QStringLiteral("/rXXXXXX"));
    const QString path = root->fileName();
    qint64 sizeAfterFirstRound = 0;
    for (int round = 0; round < 5; ++round) {
        // Even-numbered streams get 9000 bytes and odd ones 100, so each round needs the same
        // space. The seed changes with the round, so the contents differ from round to round.
        for (int i = 0; i < 50; ++i) writeStream(*root, QStringLiteral("S%1").arg(i), test::patternBytes(i % 2 ? 100 : 9000, round + i));
        root->commit();
        const qint64 size = QFileInfo(path).size();
        if (round == 0) sizeAfterFirstRound = size;
        // The size never changes after round 0, which shows that space freed by the destroys below
        // is reused rather than appended.
        EXPECT_EQ(size, sizeAfterFirstRound) << "round " << round;
        for (int i = 0; i < 50; ++i) root->destroyElement(QStringLiteral("S%1").arg(i));
    }
    root->commit();
    // With every element gone, the committed file shrinks to at most four 512-byte sectors (2048
    // bytes).
    EXPECT_LE(QFileInfo(path).size(), 4 * 512);
    EXPECT_TRUE(root->elements().isEmpty());
}

TEST(CompoundFile, NamesCompareByLengthThenUnitByUnitInUpperCase) {
    auto root = Storage::createMemory();
    // Each stream's contents are its own name, so reading a stream shows which element a lookup
    // found.
    for (const char* name : {"zz", "äc", "B", "C1", "Äb", "a", "b1"}) writeStream(*root, QString::fromUtf8(name), name);
    writeStream(*root, QString(31, u'n'), "longest");
    const auto namesOf = [](const Storage& storage) {
        QStringList names;
        for (const ElementInfo& e : storage.elements()) names << e.name;
        return names;
    };
    // Names sort by length first, then by upper-cased units. "a" comes before "B" (A < B). Among
    // the 2-unit names, "zz" comes before "Äb", since Z (0x5A) is below Ä (0xC4). "Äb" comes
    // before "äc", since B < C. The 31-unit name comes last.
    const QStringList order{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("b1"), QStringLiteral("C1"),
                            QStringLiteral("zz"), QStringLiteral("Äb"), QStringLiteral("äc"), QString(31, u'n')};
    const auto check = [&](Storage& storage) {
        EXPECT_EQ(namesOf(storage), order);
        EXPECT_EQ(readStream(storage, QStringLiteral("äB")), QByteArray("Äb"));  // case ignored beyond ASCII
        EXPECT_EQ(readStream(storage, QStringLiteral("A")), QByteArray("a"));
        // A longer name is another name, even when its start is an element's whole name.
        EXPECT_FALSE(storage.element(QString(32, u'n')));
        EXPECT_EQ(codeOf([&] { storage.openStream(QString(32, u'N'), kReadExclusive); }), ErrorCode::FileNotFound);
        EXPECT_EQ(readStream(storage, QString(31, u'N')), QByteArray("longest"));
    };
    check(*root);
    // "ÄC" upper-cases to the same name as the existing "äc".
    EXPECT_EQ(codeOf([&] { root->renameElement(QStringLiteral("zz"), QStringLiteral("ÄC")); }), ErrorCode::AlreadyExists);
    root->commit();
    check(*Storage::openMemory(root->bytes()));
}

TEST(CompoundFile, ReplacingEveryStreamOfALargeStorageKeepsTheOthers) {
    auto root = Storage::createMemory();
    constexpr int kCount = 300;
    // 300 streams of 200 bytes each, enough that the directory holds many entries.
    for (int i = 0; i < kCount; ++i) writeStream(*root, QStringLiteral("Record%1").arg(i), test::patternBytes(200, i));
    // Replaced under another spelling of the same name, in an order unlike the directory's.
    for (int i = kCount - 1; i >= 0; i -= 2) writeStream(*root, QStringLiteral("RECORD%1").arg(i), test::patternBytes(300, i + 1000));
    const auto check = [&](Storage& storage) {
        ASSERT_EQ(storage.elements().size(), kCount);
        for (int i = 0; i < kCount; ++i) {
            // (299 - i) is even exactly when i is odd, which matches the loop above.
            const bool replaced = (kCount - 1 - i) % 2 == 0;
            const QString name = (replaced ? QStringLiteral("RECORD%1") : QStringLiteral("Record%1")).arg(i);
            ASSERT_TRUE(storage.element(name)) << i;
            // The stored name takes the spelling of the last write, so replaced records now read
            // "RECORD".
            EXPECT_EQ(storage.element(name)->name, name);
            EXPECT_EQ(readStream(storage, name), replaced ? test::patternBytes(300, i + 1000) : test::patternBytes(200, i)) << i;
        }
    };
    check(*root);
    root->commit();
    check(*Storage::openMemory(root->bytes()));
}

TEST(CompoundFile, OpenHandlesStaySoundWhileTheDirectoryShrinksAndGrows) {
    auto root = Storage::createMemory();
    for (const char* name : {"A", "B", "C"}) writeStream(*root, QString::fromLatin1(name), name);
    auto a = root->openStream(QStringLiteral("A"), kReadWriteExclusive);
    root->destroyElement(QStringLiteral("B"));
    root->destroyElement(QStringLiteral("C"));
    // Only A is left open; B and C are gone before the commit.
    root->commit();  // drops the free slots at the end of the directory
    writeStream(*root, QStringLiteral("D"), "D");
    auto e = root->createStream(QStringLiteral("E"), kReadWriteExclusive);  // takes the slots back
    // D and E are created in the freed slots, yet the handle still held on A keeps blocking A, and
    // the new handle on E blocks E.
    EXPECT_EQ(codeOf([&] { root->openStream(QStringLiteral("A"), kReadExclusive); }), ErrorCode::AccessDenied);
    EXPECT_EQ(codeOf([&] { root->openStream(QStringLiteral("E"), kReadExclusive); }), ErrorCode::AccessDenied);
    EXPECT_EQ(codeOf([&] { root->destroyElement(QStringLiteral("A")); }), ErrorCode::AccessDenied);
    EXPECT_EQ(readStream(*root, QStringLiteral("D")), QByteArray("D"));  // the freed slot keeps no handle
    // The old handle still writes to A after the directory has shrunk and grown again.
    a->seek(0, SeekOrigin::End);
    a->write("+", 1);
    a.reset();
    e.reset();
    EXPECT_EQ(readStream(*root, QStringLiteral("A")), QByteArray("A+"));
    root->destroyElement(QStringLiteral("A"));
    root->destroyElement(QStringLiteral("E"));
    // Only D remains.
    EXPECT_EQ(root->elements().size(), 1);
}

TEST(CompoundFile, ChangeCountRisesWithEveryChange) {
    auto root = Storage::createMemory();
    std::uint64_t last = root->changeCount();
    // Reports whether the counter rose since the last call, then remembers the new value.
    const auto changes = [&] {
        const bool changed = root->changeCount() > last;
        last = root->changeCount();
        return changed;
    };
    auto stream = root->createStream(QStringLiteral("S"), kReadWriteExclusive);
    EXPECT_TRUE(changes());
    stream->write("abc", 3);
    EXPECT_TRUE(changes());
    stream->resize(1);
    EXPECT_TRUE(changes());
    stream->seek(0);
    char c;
    stream->read(&c, 1);
    // Seeking and reading leave the counter unchanged; only changes raise it.
    EXPECT_FALSE(changes());
    stream.reset();
    root->renameElement(QStringLiteral("S"), QStringLiteral("T"));
    EXPECT_TRUE(changes());
    root->destroyElement(QStringLiteral("T"));
    EXPECT_TRUE(changes());
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so a missing file compares unequal to
    // any content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(CompoundFile, NewFileReplacesTheTargetOnlyOnCommit) {
    const QString folder = test::freshFolder(QStringLiteral("atomic"));
    const QString path = folder + QStringLiteral("/a.cfb");
    // The target already exists, so any change to it would show.
    writeFile(path, "old content");
    {
        auto root = Storage::createFile(path);
        writeStream(*root, QStringLiteral("S"), test::patternBytes(10000, 1));
        // Until commit, the new contents go somewhere other than the target.
        EXPECT_EQ(fileBytes(path), QByteArray("old content"));
        // Dropped without commit.
    }
    EXPECT_EQ(fileBytes(path), QByteArray("old content"));
    // `Hidden` is included so that a leftover dot file would also show up.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.cfb")});
    {
        auto root = Storage::createFile(path);
        writeStream(*root, QStringLiteral("S"), test::patternBytes(10000, 1));
        root->commit();
        // The file is in place; a change now would edit it behind the user's back.
        EXPECT_EQ(codeOf([&] { writeStream(*root, QStringLiteral("T"), "t"); }), ErrorCode::AccessDenied);
    }
    EXPECT_EQ(readStream(*Storage::openFile(path, kReadExclusive), QStringLiteral("S")), test::patternBytes(10000, 1));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.cfb")});
}

TEST(CompoundFile, FileOpenedForWritingChangesOnlyOnCommit) {
    const QString folder = test::freshFolder(QStringLiteral("atomic-open"));
    const QString path = folder + QStringLiteral("/a.cfb");
    {
        auto root = Storage::createFile(path);
        writeStream(*root, QStringLiteral("Kept"), test::patternBytes(5000, 1));
        writeStream(*root, QStringLiteral("Gone"), test::patternBytes(300, 2));
        root->commit();
    }
    const QByteArray before = fileBytes(path);
    {
        auto root = Storage::openFile(path, kReadWriteExclusive);
        root->destroyElement(QStringLiteral("Gone"));
        writeStream(*root, QStringLiteral("Kept"), test::patternBytes(90000, 3));
        // Destroys and rewrites stay out of the file until commit.
        EXPECT_EQ(fileBytes(path), before);
    }
    // The handle was dropped without a commit, so the changes are discarded and no side file
    // remains.
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.cfb")});
    {
        auto root = Storage::openFile(path, kReadWriteExclusive);
        root->destroyElement(QStringLiteral("Gone"));
        writeStream(*root, QStringLiteral("Kept"), test::patternBytes(90000, 3));
        root->commit();
    }
    auto root = Storage::openFile(path, kReadExclusive);
    EXPECT_EQ(readStream(*root, QStringLiteral("Kept")), test::patternBytes(90000, 3));
    EXPECT_FALSE(root->element(QStringLiteral("Gone")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.cfb")});
    // Opening for writing does not create a missing file.
    EXPECT_EQ(codeOf([&] { Storage::openFile(folder + QStringLiteral("/missing.cfb"), kReadWriteExclusive); }), ErrorCode::FileNotFound);
}

// A crash while saving leaves the file it wrote beside the document; the next save that
// succeeds removes it, and leaves alone other files named like the document.
TEST(CompoundFile, ASuccessfulSaveRemovesWhatACutOffSaveLeftBesideTheFile) {
    const QString folder = test::freshFolder(QStringLiteral("atomic-stale"));
    const QString path = folder + QStringLiteral("/a.cfb");
    writeFile(path, "old content");
    // Stands in for a file left beside the document by a save that was cut off.
    writeFile(path + QStringLiteral(".~poremi1k3z9q"), "cut off");
    // Lookalikes that must survive: another extension, the marker with no suffix, a longer suffix,
    // and a file beside another document.
    for (const char* other : {"a.cfb.bak", "a.cfb.~poremi", "a.cfb.~poremiTOOLONG9", "b.cfb.~poremi12"})
        writeFile(folder + QLatin1Char('/') + QLatin1String(other), "keep");
    {
        auto root = Storage::createFile(path);
        writeStream(*root, QStringLiteral("S"), test::patternBytes(100, 1));
        // Not yet: an unfinished save must not take the other's file.
        EXPECT_TRUE(QFile::exists(path + QStringLiteral(".~poremi1k3z9q")));
        root->commit();
    }
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    // Only the file left by the cut-off save is gone; the lookalikes are untouched.
    EXPECT_EQ(left, (QStringList{"a.cfb", "a.cfb.bak", "a.cfb.~poremi", "a.cfb.~poremiTOOLONG9", "b.cfb.~poremi12"}));
}

TEST(CompoundFile, ReplacedFileKeepsItsPermissionsAndItsSymbolicLink) {
    const QString folder = test::freshFolder(QStringLiteral("atomic-link"));
    const QString real = folder + QStringLiteral("/real.cfb");
    const QString link = folder + QStringLiteral("/link.cfb");
    writeFile(real, "old");
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(real, permissions));
    // The document is reached through a symbolic link to a file with narrowed permissions.
    ASSERT_TRUE(QFile::link(real, link));
    {
        auto root = Storage::createFile(link);
        writeStream(*root, QStringLiteral("S"), "s");
        root->commit();
    }
    // The save replaces the link's target, not the link itself.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The owner's, group's and others' bits (the "user" bits say what this process may do).
    EXPECT_EQ(QFileInfo(real).permissions() & 0xF0FF, permissions);
    // The new contents are in the real file, reached without the link.
    EXPECT_EQ(readStream(*Storage::openFile(real, kReadExclusive), QStringLiteral("S")), QByteArray("s"));
}

TEST(CompoundFile, TemporaryFileDisappearsOnRelease) {
    const QString folder = test::freshFolder(QStringLiteral("temporary"));
    QString name;
    {
        auto root = Storage::createTemporary(folder + QStringLiteral("/mtfXXXXXX"));
        // The file's name is taken while the storage lives, so that its absence can be checked
        // afterwards.
        name = root->fileName();
        writeStream(*root, QStringLiteral("S"), test::patternBytes(100, 1));
        root->commit();
        // The name keeps the template's prefix; only the X characters are replaced.
        EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QStringLiteral("mtf")));
        EXPECT_TRUE(QFile::exists(name));
    }
    // Releasing the root deletes the temporary file, even though it was committed.
    EXPECT_FALSE(QFile::exists(name));
}

}  // namespace
}  // namespace poremi::cfb
