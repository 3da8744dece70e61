// Every seed of the paper update fuzz target reads without anything escaping.

#include "fuzz/support/untrusted_paper_update.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

TEST(FuzzCorpus, PaperUpdateSeedsRead) {
    const QDir corpus(QStringLiteral(POREMI_SOURCE_DIR "/fuzz/corpus/paper_update"));
    const QFileInfoList seeds = corpus.entryInfoList(QDir::Files);
    ASSERT_GE(seeds.size(), 5);
    for (const QFileInfo& seed : seeds) {
        SCOPED_TRACE(seed.fileName().toStdString());
        QFile in(seed.filePath());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        qint64 found = -1;
        EXPECT_NO_THROW(found = poremi::test::readUntrustedPaperUpdate(in.readAll()));
        if (seed.fileName() == QStringLiteral("small.ppz")) {
            EXPECT_EQ(found, 1000);
        } else if (seed.fileName().endsWith(QLatin1String("date.vup")) || seed.fileName() == QStringLiteral("quoted.vup")) {
            EXPECT_EQ(found, 12 + 10) << "release 12 and the file name (a date that does not exist reads as none)";
        } else {
            EXPECT_EQ(found, 0) << "refused";
        }
    }
}
