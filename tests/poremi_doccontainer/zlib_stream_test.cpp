/*
 * Tests the zlib container layer and the memory stream it reads and writes. CompressBytes and
 * Compress write a 13-byte signature, a 4-byte little-endian uncompressed length and then a zlib
 * stream. IsCompressed, Decompress and DecompressBytes check that header and check the declared
 * length against what actually inflates. The file forms do the same on disk and must leave no
 * half-written output. TGMEMStream either owns a growable block or reads a block it is given,
 * which it must never enlarge.
 */
#include "base/native_path.h"
#include "document/container/container_error.h"
#include "document/container/gmem_stream.h"
#include "document/container/zlib_stream.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

namespace poremi {
namespace {

// Two thousand numbered lines make the text repetitive, so it compresses well, and large enough to
// need more than one inflate buffer.
QByteArray sampleText() {
    QByteArray bytes;
    for (int i = 0; i < 2000; ++i) bytes += "TLOText object " + QByteArray::number(i) + "\r\n";
    return bytes;
}

// A wrapper with a hand-made header around a zlib stream of content.
QByteArray wrapped(quint32 declared, const QByteArray& content) {
    QByteArray header(kCompressSignature, kCompressSignatureSize);
    header.resize(kCompressHeaderSize);
    // The declared length follows the signature directly, in little-endian order, as in the real
    // header.
    qToLittleEndian<quint32>(declared, header.data() + kCompressSignatureSize);
    return header + qCompress(content).mid(4);  // qCompress puts a 4-byte length before the zlib stream
}

// The level changes only the zlib body; the header and the round trip must be the same at every
// level, including kCompressNone.
TEST(ZLibStream, CompressesWithTheHeaderAndInflatesBackAtEveryLevel) {
    const QByteArray text = sampleText();
    for (int level : {kCompressNone, kCompressFastest, kCompressDefault, kCompressBest}) {
        const QByteArray compressed = CompressBytes(text, level);
        EXPECT_TRUE(compressed.startsWith(QByteArray("ZLIBCompress\x1A", 13)));
        EXPECT_EQ(qFromLittleEndian<quint32>(compressed.constData() + 13), quint32(text.size()));
        // The zlib stream starts right after the 13 signature bytes and the 4 length bytes, so its
        // first byte is at offset 17.
        EXPECT_EQ(quint8(compressed[17]), 0x78) << "zlib header";
        EXPECT_EQ(DecompressBytes(compressed), text) << level;
    }
    EXPECT_LT(CompressBytes(text, kCompressBest).size(), CompressBytes(text, kCompressNone).size());
}

TEST(ZLibStream, CompressTakesTheRestOfTheSourceAndIsCompressedLeavesThePositionAfterTheHeader) {
    // Compress reads from the source's current position to its end: after skipping 4 bytes, only
    // the 8 bytes of "THE REST" are packed.
    TGMEMStream source(QByteArray("skipTHE REST"));
    source.setPosition(4);
    TGMEMStream dest;
    // The six bytes written first show that Compress appends at the destination's position and
    // does not rewrite from offset 0.
    dest.writeBytes("prefix");
    Compress(source, dest, kCompressBest);
    dest.setPosition(6);
    quint32 length = 0;
    // IsCompressed reads the header at the current position, offset 6, and reports the declared
    // length of 8.
    ASSERT_TRUE(IsCompressed(dest, length));
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(dest.position(), 6 + kCompressHeaderSize);
    TGMEMStream out;
    Decompress(dest, out, length);
    EXPECT_EQ(out.block(), QByteArray("THE REST"));
    // Decompress consumes the zlib stream to the end of the destination stream.
    EXPECT_EQ(dest.position(), dest.size());
}

TEST(ZLibStream, ShortOrPlainStreamsAreNotCompressedAndKeepTheirPosition) {
    // The first entry is the signature without its last byte, so a near-miss prefix must also be
    // rejected; the empty entry tests a stream with nothing to read.
    for (const QByteArray& bytes : {QByteArray("ZLIBCompress"), QByteArray("TPF0 plain component"), QByteArray()}) {
        // The "xx" prefix makes the start position 2, so the test can tell a restored position
        // from a rewind to 0.
        TGMEMStream stream(QByteArray("xx") + bytes);
        stream.setPosition(2);
        // The sentinel value 99 shows that a rejected stream leaves the output length untouched.
        quint32 length = 99;
        EXPECT_FALSE(IsCompressed(stream, length)) << bytes.constData();
        EXPECT_EQ(stream.position(), 2);
        EXPECT_EQ(length, 99u);
    }
}

TEST(ZLibStream, DeclaredLengthIsChecked) {
    const QByteArray text = sampleText();
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"declared shorter", wrapped(quint32(text.size() - 1), text)},
        {"declared longer", wrapped(quint32(text.size() + 1), text)},
        {"beyond the cap", wrapped(0x7FFFFFFF, text)},
        {"beyond what the bytes can hold", wrapped(50u * 1024 * 1024, QByteArray(10, 'a'))},
        {"zlib stream cut off", wrapped(quint32(text.size()), text).left(200)},
        {"not zlib", wrapped(5, "x").left(kCompressHeaderSize) + QByteArray(40, '\x55')},
        {"header without length", QByteArray("ZLIBCompress\x1A\x01", 14)},
    };
    // Every case must fail with EZLibError and not with some other exception or a short result.
    for (const Case& c : cases) EXPECT_THROW(DecompressBytes(c.bytes), EZLibError) << c.what;
    EXPECT_EQ(DecompressBytes(wrapped(quint32(text.size()), text)), text);
}

TEST(ZLibStream, FileForms) {
    const QString folder = test::freshFolder(QStringLiteral("zlib-files"));
    const QString packed = folder + QStringLiteral("/Update.bin");
    const QString plain = folder + QStringLiteral("/Update.ppr");
    {
        QFile file(packed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CompressBytes(sampleText()));
    }
    // The file forms take native paths, hence fromNativePath on the Qt paths.
    EXPECT_TRUE(IsCompressedFile(fromNativePath(packed)));
    DecompressFile(fromNativePath(packed), fromNativePath(plain));
    EXPECT_FALSE(IsCompressedFile(fromNativePath(plain)));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), sampleText());
    file.close();
    // A broken source leaves no destination behind.
    const QString broken = folder + QStringLiteral("/broken.bin");
    {
        QFile out(broken);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Only the first 100 bytes are written, so inflating stops early and decompression must
        // fail.
        out.write(CompressBytes(sampleText()).left(100));
    }
    EXPECT_THROW(DecompressFile(fromNativePath(broken), fromNativePath(folder + QStringLiteral("/never.ppr"))), EZLibError);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/never.ppr")));
    // Exactly three files are expected: Update.bin, Update.ppr and broken.bin. A temporary file
    // left by the failed decompress would make four.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
}

TEST(GMEMStream, OwnedBlockGrowsAndIsHandedOver) {
    TGMEMStream stream;
    stream.writeBytes("label");
    // Writing at position 10 of a 5-byte owned block grows it to 11 bytes and zero-fills bytes 5
    // to 9.
    stream.setPosition(10);
    stream.writeBytes("!");
    EXPECT_EQ(stream.size(), 11);
    // releaseBlock hands the block over and leaves the stream empty at size 0.
    const QByteArray block = stream.releaseBlock();
    EXPECT_EQ(block, QByteArray("label\0\0\0\0\0!", 11));
    EXPECT_EQ(stream.size(), 0);
}

TEST(GMEMStream, WrappedBlockIsReadInPlaceAndMustNotGrow) {
    const QByteArray received("clipboard data");
    TGMEMStream stream(received);
    // Equal data pointers show that the stream reads the given block in place and makes no copy.
    EXPECT_EQ(stream.block().constData(), received.constData());
    char buffer[9];
    EXPECT_EQ(stream.read(buffer, 9), 9);
    EXPECT_EQ(QByteArray(buffer, 9), QByteArray("clipboard"));
    stream.setPosition(0);
    // Writing inside the existing 14 bytes is allowed; only growing the block is refused.
    stream.writeBytes("CLIP");  // within the block
    try {
        // At the end of the block, even a single byte would need the block to grow, so the write
        // throws the FixedBlock fault.
        stream.seek(0, TSeekOrigin::soEnd);
        stream.writeBytes("x");
        FAIL();
    } catch (const EContainerError& error) {
        EXPECT_EQ(error.fault(), ContainerFault::FixedBlock);
        EXPECT_EQ(error.message(), QStringLiteral("should not realloc Global Handle"));
    }
    EXPECT_THROW(stream.setSize(100), EContainerError);
    // The refused write and the refused setSize leave the contents as the in-place write left
    // them.
    EXPECT_EQ(stream.block(), QByteArray("CLIPboard data"));
}

}  // namespace
}  // namespace poremi
