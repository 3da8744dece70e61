// Audio files made by other tools (lame, flac, mutagen, and tag bytes written by hand where no
// tool writes them) read as those tools' author meant: every file is read back by mutagen too,
// and both readings must give the expected album.

#include "music/tags/mp3_file_info.h"
#include "tests/support/test_environment.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <gtest/gtest.h>

namespace poremi {
namespace {

struct Expected {
    const char* file;
    QString title;
    QString artist;
    QString album;
    QString comment;
    QString genre;        // ours; mutagen names the genre without our Winamp mark
    QString mutagenGenre;
    int track;
    int seconds;
    QString year = {};
    QString copyright = {};
};

class TagFixtures : public ::testing::Test {
protected:
    // Runs once for the whole suite. The Python script writes the fixtures into folder_ and prints
    // one JSON object, keyed by file name, of how mutagen reads each file; it is allowed up to 120
    // seconds.
    static void SetUpTestSuite() {
        folder_ = test::freshFolder(QStringLiteral("tag_fixtures"));
        QProcess maker;
        maker.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(POREMI_SOURCE_DIR "/tests/poremi_music_tags/make_fixtures.py"), folder_});
        ASSERT_TRUE(maker.waitForFinished(120000));
        ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();
        // If the output isn't JSON, mutagen_ stays empty and the test's first assertion fails.
        mutagen_ = QJsonDocument::fromJson(maker.readAllStandardOutput()).object();
    }

    static QString folder_;
    static QJsonObject mutagen_;
};

QString TagFixtures::folder_;
QJsonObject TagFixtures::mutagen_;

// 12 repetitions of a 12-character name make 144 characters, each 3 bytes in UTF-8, so 432 bytes
// in all.
const QString kLongAlbum = QStringLiteral("とても長いアルバムの名前").repeated(12);

TEST_F(TagFixtures, EveryFileReadsAsMutagenReadsIt) {
    ASSERT_FALSE(mutagen_.isEmpty());
    const Expected files[] = {
        // A comment frame before the title, UTF-16 texts and an album of over 255 bytes.
        {"v23_utf16.mp3", QStringLiteral("タイトル①"), QStringLiteral("アーティスト"), kLongAlbum,
         QStringLiteral("コメント"), QStringLiteral("Rock"), QStringLiteral("Rock"), 3, 3},
        {"v24.mp3", QStringLiteral("Vier"), QStringLiteral("Bänd"), QStringLiteral("Album 4"), QStringLiteral("Four"),
         QStringLiteral("Folk(WINAMP)"), QStringLiteral("Folk"), 1, 2, QStringLiteral("2024")},
        {"v1.mp3", QStringLiteral("One"), QStringLiteral("Solo"), QStringLiteral("Single"), QStringLiteral("plain"),
         QStringLiteral("Unknown(200)"), QStringLiteral("Unknown"), 5, 3, QStringLiteral("1999")},
        {"cp932.mp3", QStringLiteral("日本語の曲"), QStringLiteral("歌手"), QStringLiteral("アルバム～"), {}, {}, {}, 0, 2},
        // No tags: titled by its name.
        {"vbr.mp3", QStringLiteral("vbr"), {}, {}, {}, {}, {}, 0, 5},
        {"info.wav", QStringLiteral("ウェーブの曲"), QStringLiteral("演奏者"), QStringLiteral("作品集"), QStringLiteral("録音"), {},
         {}, 0, 2, {}, QStringLiteral("© 2024")},
        {"tags.flac", QStringLiteral("フラックの曲"), QStringLiteral("楽団"), QStringLiteral("無損失"), {}, QStringLiteral("Jazz"),
         QStringLiteral("Jazz"), 2, 4},
        {"wrapped.mp3", QStringLiteral("Vier"), QStringLiteral("Bänd"), QStringLiteral("Album 4"), QStringLiteral("Four"),
         QStringLiteral("Folk(WINAMP)"), QStringLiteral("Folk"), 1, 2, QStringLiteral("2024")},
    };
    // Both lists must name the same number of files, so a fixture added to the script without a
    // row here fails the test.
    ASSERT_EQ(mutagen_.size(), qsizetype(std::size(files)));
    for (const Expected& expected : files) {
        SCOPED_TRACE(expected.file);
        TMP3FileInfo file;
        file.setFileName(folder_ + u'/' + QLatin1String(expected.file));
        ASSERT_TRUE(file.read());
        EXPECT_EQ(file.title(), expected.title);
        EXPECT_EQ(file.artist(), expected.artist);
        EXPECT_EQ(file.album(), expected.album);
        EXPECT_EQ(file.comment(), expected.comment);
        EXPECT_EQ(file.genre(), expected.genre);
        EXPECT_EQ(file.trackNumber(), expected.track);
        EXPECT_EQ(file.duration(), expected.seconds);
        EXPECT_EQ(file.year(), expected.year);
        EXPECT_EQ(file.copyright(), expected.copyright);

        const QJsonObject theirs = mutagen_.value(QLatin1String(expected.file)).toObject();
        // vbr.mp3 has no tags, so mutagen reports no title for it, while ours comes from the file
        // name.
        if (QLatin1String(expected.file) != QLatin1String("vbr.mp3")) {
            EXPECT_EQ(theirs[u"title"].toString(), expected.title);
        }
        EXPECT_EQ(theirs[u"artist"].toString(), expected.artist);
        EXPECT_EQ(theirs[u"album"].toString(), expected.album);
        // Fields that mutagen leaves out are skipped rather than compared with empty.
        if (theirs.contains(u"comment")) {
            EXPECT_EQ(theirs[u"comment"].toString(), expected.comment);
        }
        if (theirs.contains(u"genre")) {
            EXPECT_EQ(theirs[u"genre"].toString(), expected.mutagenGenre);
        }
        if (theirs.contains(u"track")) {
            // The track may be given as "n/total", so only the number before '/' is compared.
            EXPECT_EQ(theirs[u"track"].toString().section(u'/', 0, 0).toInt(), expected.track);
        }
        if (theirs.contains(u"copyright")) {
            EXPECT_EQ(theirs[u"copyright"].toString(), expected.copyright);
        }
        // Unlike the optional fields, the length is compared for every file.
        EXPECT_EQ(theirs[u"length"].toInt(), expected.seconds);
    }
    // Each file's JSON object can carry a xing flag. vbr.mp3 must have it set, so its 5 seconds
    // come from a variable bit rate file.
    EXPECT_TRUE(mutagen_[u"vbr.mp3"].toObject()[u"xing"].toBool()) << "lame -V writes a variable bit rate";
}

}  // namespace
}  // namespace poremi
