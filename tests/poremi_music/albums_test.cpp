// The album database file: stream names in id order, every change kept after a reopen, atomic
// changes under a full disk, and damaged albums or files that do not cost the user the rest.

#include "base/user_interface.h"
#include "document/stream/component_stream.h"
#include "music/albums.h"
#include "music/music_classes.h"
#include "platform/cfb/storage.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// Track n is titled "<title>-<n>", counting from 1, so every track in the file is unique. The
// album comes back as a unique_ptr, and callers pass *album.
std::unique_ptr<TAlbumInfo> makeAlbum(const QString& title, int tracks = 1) {
    auto album = std::make_unique<TAlbumInfo>();
    album->setTitle(title);
    for (int i = 0; i < tracks; ++i) album->tracks().add().setTitle(QStringLiteral("%1-%2").arg(title).arg(i + 1));
    return album;
}


// The file sits two folders below a fresh folder, and neither folder exists yet, so each open(…,
// false) on a new file must create them.
class AlbumsTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerMusicClasses();
        file_ = test::freshFolder(QStringLiteral("albums")) + QStringLiteral("/deep/er/Albums.dat");
    }

    // Stream names in record order, to compare with the order that another reader sees on disk.
    QStringList names(const TAlbums& albums) const {
        QStringList list;
        for (int n = 0; n < albums.count(); ++n) list << albums.streamName(n);
        return list;
    }
    QStringList titles(const TAlbums& albums) const {
        QStringList list;
        for (int n = 0; n < albums.count(); ++n) list << albums.album(n).title();
        return list;
    }
    // The stream names of the "Albums" storage as another compound-file reader sees them.
    QStringList olefileNames() const {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, olefile\n"
                                     "ole = olefile.OleFileIO(sys.argv[1])\n"
                                     "names = sorted(n[1] for n in ole.listdir() if n[0] == 'Albums')\n"
                                     "assert all(ole.openstream(['Albums', n]).read(4) == b'TPF0' for n in names)\n"
                                     "print(' '.join(names))\n"),
                      file_});
        EXPECT_TRUE(python.waitForFinished(60000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    QString file_;
};

// The second argument of open is the read-only switch. A writable open of a missing path creates
// the file with an "Albums" storage and no records. A read-only open of a missing path throws and
// leaves the object closed, and a put after a read-only open throws.
TEST_F(AlbumsTest, OpeningAMissingPathCreatesTheFolderAndAnEmptyStorage) {
    TAlbums albums;
    albums.open(file_, false);
    EXPECT_EQ(albums.count(), 0);
    ASSERT_TRUE(QFileInfo::exists(file_));
    const auto root = cfb::Storage::openFile(file_, cfb::kReadExclusive);
    const auto element = root->element(QStringLiteral("Albums"));
    ASSERT_TRUE(element.has_value());
    EXPECT_EQ(element->type, cfb::ElementType::Storage);

    TAlbums readOnly;
    EXPECT_THROW(readOnly.open(file_ + QStringLiteral(".missing"), true), Exception);
    EXPECT_FALSE(readOnly.isOpen());
    readOnly.open(file_, true);
    EXPECT_THROW(readOnly.put(*makeAlbum(QStringLiteral("x")), -1), Exception);
}

// An index of -1 appends. Names are "$" plus eight hex digits of the id, so the tenth album is
// "$0000000A", which sorts after "$00000009" as text.
TEST_F(AlbumsTest, PutInsertAndDeleteKeepNamesInIdOrderAcrossReopens) {
    TAlbums albums;
    albums.open(file_, false);
    for (int i = 1; i <= 10; ++i) albums.put(*makeAlbum(QStringLiteral("A%1").arg(i)), -1);
    EXPECT_EQ(albums.streamName(0), QStringLiteral("$00000001"));
    EXPECT_EQ(albums.streamName(8), QStringLiteral("$00000009"));
    EXPECT_EQ(albums.streamName(9), QStringLiteral("$0000000A")) << "upper-case hex, sorted after 9";

    // Deleting the first leaves a gap; the next append continues after the last id.
    albums.remove(0);
    // Index 99 is past the end and still appends. It gets id 11, "$0000000B", one after the last
    // id, and the gap left by id 1 is not reused.
    albums.put(*makeAlbum(QStringLiteral("A11")), 99);
    EXPECT_EQ(albums.streamName(albums.count() - 1), QStringLiteral("$0000000B"));
    // Put on a record replaces it under the same name.
    albums.put(*makeAlbum(QStringLiteral("A3 again"), 3), 1);
    EXPECT_EQ(albums.streamName(1), QStringLiteral("$00000003"));

    albums.close();
    albums.open(file_, false);
    EXPECT_EQ(titles(albums), (QStringList{"A2", "A3 again", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11"}));
    EXPECT_EQ(albums.album(1).trackCount(), 3);
    EXPECT_EQ(olefileNames(), names(albums));
}

// Inserting at 0 before ids 1 and 2 gives the new album id 1 and moves "one" to 2 and "two" to 3.
// The highest id is renamed first, so no rename meets a name still in use.
TEST_F(AlbumsTest, InsertRenamesFromTheLastRecordDown) {
    TAlbums albums;
    albums.open(file_, false);
    albums.put(*makeAlbum(QStringLiteral("one")), -1);
    albums.put(*makeAlbum(QStringLiteral("two")), -1);
    albums.insert(*makeAlbum(QStringLiteral("new")), 0);
    EXPECT_EQ(names(albums), (QStringList{"$00000001", "$00000002", "$00000003"}));
    EXPECT_EQ(titles(albums), (QStringList{"new", "one", "two"}));

    // Gaps after the insertion point close up: ids 1, 2, 5 with an insert at 0 give 1, then
    // 4, 5, 6 for the albums that were there.
    albums.close();
    // The file is deleted so that the next open starts empty and the ids start again at 1.
    QFile::remove(file_);
    albums.open(file_, false);
    for (int i = 1; i <= 5; ++i) albums.put(*makeAlbum(QStringLiteral("A%1").arg(i)), -1);
    // Index 2 is removed twice, which deletes ids 3 and 4.
    albums.remove(2);
    albums.remove(2);
    EXPECT_EQ(names(albums), (QStringList{"$00000001", "$00000002", "$00000005"}));
    albums.insert(*makeAlbum(QStringLiteral("new")), 0);
    EXPECT_EQ(names(albums), (QStringList{"$00000001", "$00000004", "$00000005", "$00000006"}));
    albums.close();
    albums.open(file_, true);
    EXPECT_EQ(titles(albums), (QStringList{"new", "A1", "A2", "A5"}));
    EXPECT_EQ(olefileNames(), names(albums));
}

// Forty albums of 12 tracks give a file large enough for the size limit to stop the insert of a
// 200-track album part way through.
TEST_F(AlbumsTest, AChangeThatCannotBeWrittenLeavesFileAndMemoryAsTheyWere) {
    TAlbums albums;
    albums.open(file_, false);
    for (int i = 0; i < 40; ++i) albums.put(*makeAlbum(QStringLiteral("kept %1").arg(i), 12), -1);
    const QByteArray before = [&] {
        QFile in(file_);
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }();
    const QStringList titlesBefore = titles(albums);
    // Sweep the limit over the write so that it fails at each of its steps in turn.
    int failures = 0;
    // The limit starts at 512 bytes and grows by a seventh of the file size, so about seven limits
    // fall below the file size. Each FileSizeLimit ends with its try block. After every attempt,
    // the titles in memory and the bytes of the file must equal the saved ones.
    for (rlim_t limit = 512; limit < rlim_t(before.size()); limit += rlim_t(before.size()) / 7) {
        SCOPED_TRACE(limit);
        try {
            const test::FileSizeLimit full(limit);
            albums.insert(*makeAlbum(QStringLiteral("big"), 200), 3);
        } catch (const Exception&) {
            ++failures;
        }
        EXPECT_EQ(titles(albums), titlesBefore);
        QFile in(file_);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), before);
    }
    // At least four attempts must throw. Afterwards the folder may hold only Albums.dat, so the
    // write leaves no other file behind.
    EXPECT_GT(failures, 3);
    EXPECT_EQ(QDir(QFileInfo(file_).path()).entryList(QDir::Files), QStringList{QStringLiteral("Albums.dat")})
        << "no copy is left behind";
    TAlbums again;
    again.open(file_, true);
    EXPECT_EQ(titles(again), titlesBefore);
}

// Three albums get ids 1 to 3, and their streams are then changed directly through cfb.
TEST_F(AlbumsTest, ADamagedAlbumIsPassedOverAndKeptAndItsNameNeverReused) {
    {
        TAlbums albums;
        albums.open(file_, false);
        for (const char* title : {"first", "broken", "third"}) albums.put(*makeAlbum(QString::fromUtf8(title)), -1);
    }
    {
        // Damage the middle album's stream, and add one that holds another class.
        const auto root = cfb::Storage::openFile(file_, cfb::kReadWriteExclusive);
        auto storage = root->openStorage(QStringLiteral("Albums"), cfb::kReadWriteExclusive);
        // The 14 bytes are "TPF0" followed by a class name that breaks off, so this album cannot
        // be read.
        storage->createStream(QStringLiteral("$00000002"), cfb::kReadWriteExclusive)->write(QByteArray("TPF0\x0ATAlbumIn", 14));
        TComponent other;
        // Stream id 9 holds a plain TComponent, not an album.
        storage->createStream(QStringLiteral("$00000009"), cfb::kReadWriteExclusive)->write(componentStreamBytes(other));
        storage.reset();
        root->commit();
    }
    TAlbums albums;
    testing::internal::CaptureStderr();
    albums.open(file_, false);
    const QString warnings = QString::fromLocal8Bit(testing::internal::GetCapturedStderr());
    // Opening writes exactly two warning lines, one for each stream passed over, and one of them
    // names the damaged stream by its storage path. Only "first" and "third" are loaded.
    EXPECT_EQ(warnings.count(QLatin1Char('\n')), 2) << warnings.toStdString();
    EXPECT_TRUE(warnings.contains(QStringLiteral("Albums\\$00000002"))) << warnings.toStdString();
    EXPECT_EQ(titles(albums), (QStringList{"first", "third"}));

    albums.put(*makeAlbum(QStringLiteral("fourth")), -1);
    // The next id follows the highest stream name in the storage, 9, and not the highest loaded
    // album, so the append gets "$0000000A".
    EXPECT_EQ(albums.streamName(2), QStringLiteral("$0000000A"));
    albums.insert(*makeAlbum(QStringLiteral("zeroth")), 0);
    EXPECT_EQ(titles(albums), (QStringList{"zeroth", "first", "third", "fourth"}));
    // Renaming for the insert never takes the names of the two streams that were passed over.
    for (int n = 0; n < albums.count(); ++n) {
        EXPECT_NE(albums.streamName(n), QStringLiteral("$00000002"));
        EXPECT_NE(albums.streamName(n), QStringLiteral("$00000009"));
    }
    const QStringList onDisk = olefileNames();
    EXPECT_TRUE(onDisk.contains(QStringLiteral("$00000002"))) << "the damaged stream stays for a later rescue";
    EXPECT_TRUE(onDisk.contains(QStringLiteral("$00000009")));
    // Four albums plus the two passed-over streams make six streams.
    EXPECT_EQ(onDisk.size(), 6);
}

TEST_F(AlbumsTest, AFileThatNoLongerOpensIsSetAsideAndTheUserToldOnce) {
    // The file starts with 8 header bytes followed by 600 filler bytes, 608 bytes in all, which
    // the set-aside file must match.
    QDir().mkpath(QFileInfo(file_).path());
    QFile damaged(file_);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\x07'));
    damaged.close();

    // A read-only open of this file throws and moves nothing.
    TAlbums readOnly;
    EXPECT_THROW(readOnly.open(file_, true), Exception) << "a read-only open changes nothing";

    // A writable open with the scripted interface moves the file to a name starting
    // "Albums-damaged-" and starts an empty database. It asks exactly one question, which names
    // the moved file.
    test::ScriptedUserInterface ui;
    TAlbums albums;
    albums.open(file_, false);
    EXPECT_EQ(albums.count(), 0);
    ASSERT_EQ(ui.questions().size(), 1);
    EXPECT_TRUE(ui.questions()[0].text.contains(QFileInfo(albums.setAsideFile()).fileName()));
    ASSERT_TRUE(QFileInfo::exists(albums.setAsideFile()));
    EXPECT_TRUE(QFileInfo(albums.setAsideFile()).fileName().startsWith(QStringLiteral("Albums-damaged-")));
    EXPECT_EQ(QFileInfo(albums.setAsideFile()).size(), 608);
    albums.put(*makeAlbum(QStringLiteral("fresh")), -1);
    albums.close();

    // Reopening the new file asks nothing more and finds the album put after the set-aside.
    albums.open(file_, false);
    EXPECT_EQ(ui.questions().size(), 1) << "told once";
    EXPECT_EQ(titles(albums), QStringList{QStringLiteral("fresh")});
}

// One append call takes both albums; they get ids 2 and 3 after the existing id 1.
TEST_F(AlbumsTest, AppendWritesManyAlbumsInOneStep) {
    TAlbums albums;
    albums.open(file_, false);
    albums.put(*makeAlbum(QStringLiteral("before")), -1);
    const auto a = makeAlbum(QStringLiteral("a"), 2);
    const auto b = makeAlbum(QStringLiteral("b"), 3);
    // Brace list of raw pointers; the unique_ptrs keep ownership and stay alive for the later
    // sameAs check.
    albums.append({a.get(), b.get()});
    EXPECT_EQ(names(albums), (QStringList{"$00000001", "$00000002", "$00000003"}));
    albums.close();
    albums.open(file_, true);
    EXPECT_TRUE(albums.album(2).sameAs(*b));
}

// Release ids live beside the albums: they follow their album through puts, inserts, deletes and
// reopens, and an entry the file's other users could have made wrong is dropped.
TEST_F(AlbumsTest, ReleaseIdsFollowTheirAlbumsAndOutliveReopens) {
    // A release id is the optional third argument of put. Inserting "new" at 0 moves "one" and
    // "two" to indices 1 and 2, and their ids go with them.
    const QString first = QStringLiteral("0b3b0d4e-1111-4222-8333-944455556666");
    const QString second = QStringLiteral("7f8e9d0c-aaaa-4bbb-8ccc-dddd0000eeee");
    TAlbums albums;
    albums.open(file_, false);
    albums.put(*makeAlbum(QStringLiteral("one")), -1, first);
    albums.put(*makeAlbum(QStringLiteral("two\tlines")), -1, second);
    albums.put(*makeAlbum(QStringLiteral("three")), -1);
    albums.insert(*makeAlbum(QStringLiteral("new")), 0);
    // A put without an id keeps the record's, under its new title.
    albums.put(*makeAlbum(QStringLiteral("one renamed")), 1);
    EXPECT_EQ(albums.releaseId(0), QString());
    EXPECT_EQ(albums.releaseId(1), first);
    EXPECT_EQ(albums.releaseId(2), second);
    albums.close();
    albums.open(file_, false);
    EXPECT_EQ(titles(albums), (QStringList{"new", "one renamed", "two\tlines", "three"}));
    EXPECT_EQ(albums.releaseId(1), first);
    EXPECT_EQ(albums.releaseId(2), second) << "a tab in the title does not break the entry";
    EXPECT_EQ(albums.releaseId(3), QString());
    // After "one renamed" is removed, index 1 holds "two\tlines". A put there with an explicitly
    // empty id clears that album's release id, so no album has one after the reopen.
    albums.remove(1);
    albums.put(*makeAlbum(QStringLiteral("two")), 1, QString());
    albums.close();
    albums.open(file_, true);
    for (int n = 0; n < albums.count(); ++n) EXPECT_EQ(albums.releaseId(n), QString()) << n;
    // Matching names show the release entries are not kept as streams in the "Albums" storage.
    EXPECT_EQ(olefileNames(), names(albums)) << "the albums' storage holds albums only";
}

// The entry is saved for "last" under stream "$00000002".
TEST_F(AlbumsTest, AReleaseEntryWhoseAlbumChangedHandsIsDroppedAndTheTableWrittenAnew) {
    const QString release = QStringLiteral("0b3b0d4e-1111-4222-8333-944455556666");
    {
        TAlbums albums;
        albums.open(file_, false);
        albums.put(*makeAlbum(QStringLiteral("kept")), -1);
        albums.put(*makeAlbum(QStringLiteral("last")), -1, release);
    }
    {
        // Another program deletes the last album and appends a new one under the same id.
        const auto root = cfb::Storage::openFile(file_, cfb::kReadWriteExclusive);
        const auto storage = root->openStorage(TAlbums::kStorageName, cfb::kReadWriteExclusive);
        // The stream is recreated under the same name but holds an album with another title. On
        // the next open the stored entry therefore no longer matches its album and is dropped.
        storage->destroyElement(QStringLiteral("$00000002"));
        storage->createStream(QStringLiteral("$00000002"), cfb::kReadWriteExclusive)
            ->write(componentStreamBytes(*makeAlbum(QStringLiteral("someone else"))));
        root->commit();
    }
    TAlbums albums;
    albums.open(file_, false);
    EXPECT_EQ(albums.releaseId(1), QString());
    // The next change writes the table without the dropped entry, so a later album of that
    // title and id does not inherit it.
    albums.put(*makeAlbum(QStringLiteral("kept")), 0);
    albums.put(*makeAlbum(QStringLiteral("last")), 1);
    albums.close();
    albums.open(file_, true);
    EXPECT_EQ(albums.releaseId(1), QString());
}

TEST_F(AlbumsTest, AReleaseTableThatDoesNotReadCostsNoAlbum) {
    // The table fixtures are text with no tabs; badly formed fields with blank lines; an entry for
    // stream id 9, where no album exists; and four bytes that are not text.
    const QList<QByteArray> tables = {
        QByteArray("garbage without tabs"),
        QByteArray("$00000001\tnot-a-uuid\tone\n$zz\t\t\n\n\t\t\t\t"),
        QByteArray("$00000009\t0b3b0d4e-1111-4222-8333-944455556666\tone\n"),  // no such album
        QByteArray("\xFF\xFE\x00\x01", 4),
    };
    for (const QByteArray& table : tables) {
        // Each fixture gets a new file holding one album, and the table is written as a stream at
        // the root under kReleasesName.
        QFile::remove(file_);
        {
            TAlbums albums;
            albums.open(file_, false);
            albums.put(*makeAlbum(QStringLiteral("one")), -1);
        }
        {
            const auto root = cfb::Storage::openFile(file_, cfb::kReadWriteExclusive);
            root->createStream(TAlbums::kReleasesName, cfb::kReadWriteExclusive)->write(table);
            root->commit();
        }
        // A table that does not read still loads the album, gives it no release id and sets no
        // file aside.
        TAlbums albums;
        albums.open(file_, false);
        ASSERT_EQ(albums.count(), 1) << table.toStdString();
        EXPECT_EQ(albums.releaseId(0), QString()) << table.toStdString();
        EXPECT_TRUE(albums.setAsideFile().isEmpty());
    }
}

}  // namespace
}  // namespace poremi
