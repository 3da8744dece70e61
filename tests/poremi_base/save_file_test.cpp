// A file cut short by a full disk is never committed: the target keeps its old content.

#include "base/save_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_environment.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

namespace poremi {
namespace {

QByteArray contentOf(const QString& path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

TEST(SaveFile, AFullDiskFailsTheCommitAndKeepsTheTarget) {
    const QString path = test::freshFolder(QStringLiteral("save")) + QStringLiteral("/target.txt");
    {
        SaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("old"), 3);
        ASSERT_TRUE(file.commit());
    }
    // One large write and many small ones (which a buffered file would have gathered).
    for (const int pieces : {1, 500}) {
        SCOPED_TRACE(pieces);
        const test::FileSizeLimit full(100);
        SaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray piece(6000 / pieces, 'x');
        for (int i = 0; i < pieces; ++i) file.write(piece);
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(contentOf(path), QByteArray("old"));
    }
}

}  // namespace
}  // namespace poremi
