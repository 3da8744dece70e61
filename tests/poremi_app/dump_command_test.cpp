/*
 * These tests build a small compound document in SetUp and run the dump command on it, capturing
 * stdout. The document has a DataInfo stream and a Sheets storage with one sheet, which holds two
 * compressed label streams and a preview stream. Without a path, the command lists the tree:
 * storages end in a backslash, each level is indented by two spaces, and each stream shows its
 * size in bytes. With a path, it decodes the stream as a component, as a name list, or as hex. A
 * bare file is read as a compressed component stream, and a missing path throws.
 */
#include "app/cli/commands.h"
#include "base/native_path.h"
#include "document/container/doc_name_list.h"
#include "document/container/doc_stream.h"
#include "document/container/storage_mode.h"
#include "document/container/zlib_stream.h"
#include "tests/support/test_environment.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// The sample comes from the fuzz corpus; if the file cannot be opened, the result is empty, which
// the second test rejects before relying on it.
QByteArray sampleResource() {
    QFile file(QStringLiteral(POREMI_SOURCE_DIR "/fuzz/corpus/component_stream/sample_resource"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DumpCommand : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = test::freshFolder(QStringLiteral("dump"));
        document_ = folder_ + QStringLiteral("/label.lbx");
        TFileStorage root(fromNativePath(document_), fmCreate);
        TDocStream(root, fmCreate, QStringLiteral("DataInfo")).writeBytes(sampleResource());
        TDocStorageList sheets(root, QStringLiteral("Sheets\\NameList"));
        // Each list's addItem gives the index that itemPath or openItem turns into a numbered
        // child such as NameList0.
        TDocStorage sheet(root, true, sheets.itemPath(sheets.addItem()));
        TDocStreamList labels(root, sheet.path() + QStringLiteral("\\NameList"));
        labels.openItem(labels.addItem(), fmCreate)->writeBytes(CompressBytes(sampleResource()));
        // Only the first 40 bytes of the sample are compressed here, giving a component that
        // cannot be decoded.
        labels.openItem(labels.addItem(), fmCreate)->writeBytes(CompressBytes(sampleResource().left(40)));
        TDocStreamList previews(root, sheet.path() + QStringLiteral("\\Preview"));
        // These eight bytes are compared with the hex dump in the second test.
        previews.openItem(previews.addItem(), fmCreate)->writeBytes(QByteArray("\x89PNG\r\n\x1a\n", 8));
        // The commit comes after every stream has been written.
        root.commit();
    }

    // The exit code comes back through the reference because the return value carries the captured
    // output.
    QString run(const QStringList& arguments, int& exitCode) {
        testing::internal::CaptureStdout();
        exitCode = runDumpCommand(arguments);
        return QString::fromStdString(testing::internal::GetCapturedStdout());
    }

    QString folder_;
    QString document_;
};

TEST_F(DumpCommand, ListsTheTreeWithStoragesIndentedAndStreamSizes) {
    int exitCode = -1;
    const QString text = run({document_}, exitCode);
    EXPECT_EQ(exitCode, 0);
    // The name-list and preview sizes are fixed by the container layout; the label and DataInfo
    // sizes depend on the sample and are filled in from it.
    EXPECT_EQ(text, QStringLiteral("Sheets\\\n"
                                   "  NameList  15\n"
                                   "  NameList0\\\n"
                                   "    Preview  14\n"
                                   "    NameList  26\n"
                                   "    Preview0  8\n"
                                   "    NameList0  %1\n"
                                   "    NameList1  %2\n"
                                   "DataInfo  %3\n")
                        .arg(CompressBytes(sampleResource()).size())
                        .arg(CompressBytes(sampleResource().left(40)).size())
                        .arg(sampleResource().size()));
}

TEST_F(DumpCommand, DecodesComponentsNameListsAndTheRestAsHex) {
    ASSERT_FALSE(sampleResource().isEmpty());
    int exitCode = -1;
    EXPECT_TRUE(run({document_, QStringLiteral("DataInfo")}, exitCode).startsWith(QStringLiteral("object ")));
    EXPECT_EQ(exitCode, 0);
    // A compressed label stream is inflated first; "/" may stand for "\".
    EXPECT_TRUE(run({document_, QStringLiteral("Sheets/NameList0/NameList0")}, exitCode).startsWith(QStringLiteral("object ")));
    EXPECT_EQ(exitCode, 0);
    // A name list decodes to its counter and one name per added item.
    EXPECT_EQ(run({document_, QStringLiteral("Sheets\\NameList0\\NameList")}, exitCode),
              QStringLiteral("Counter = 2\nNameList0\nNameList1\n"));
    // The hex line shows the offset, the bytes padded to a fixed width, and a text column with a
    // dot for each unprintable byte.
    EXPECT_EQ(run({document_, QStringLiteral("Sheets\\NameList0\\Preview0")}, exitCode),
              QStringLiteral("00000000  89 50 4e 47 0d 0a 1a 0a                          .PNG....\n"));
    EXPECT_EQ(exitCode, 0);
}

TEST_F(DumpCommand, UndecodableComponentsAndMissingPathsFail) {
    int exitCode = -1;
    // The truncated component falls back to hex but reports exit code 1.
    const QString hex = run({document_, QStringLiteral("Sheets\\NameList0\\NameList1")}, exitCode);
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(hex.startsWith(QStringLiteral("00000000  ")));
    // A path that does not exist is not printed; the command throws.
    EXPECT_THROW(runDumpCommand({document_, QStringLiteral("Sheets\\Missing")}), Exception);
}

TEST_F(DumpCommand, ABareFileIsDecodedAsAComponentStream) {
    const QString bare = folder_ + QStringLiteral("/Update.bin");
    {
        QFile file(bare);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Only the compressed component goes into the file, with no container around it.
        file.write(CompressBytes(sampleResource()));
    }
    int exitCode = -1;
    EXPECT_TRUE(run({bare}, exitCode).startsWith(QStringLiteral("object ")));
    EXPECT_EQ(exitCode, 0);
}

}  // namespace
}  // namespace poremi
