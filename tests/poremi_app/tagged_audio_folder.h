#pragma once
// A folder of audio files tagged by tools other than ours (tests/poremi_music_tags/
// make_fixtures.py), only the named files kept: "v24.mp3" (Vier by Bänd on Album 4) and
// "tags.flac" (フラックの曲 by 楽団) among them.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <gtest/gtest.h>

namespace poremi::test {

inline void makeTaggedAudioFolder(const QString& folder, const QStringList& kept) {
    QProcess maker;
    maker.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(POREMI_SOURCE_DIR "/tests/poremi_music_tags/make_fixtures.py"), folder});
    ASSERT_TRUE(maker.waitForFinished(120000));
    ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        if (!kept.contains(name)) {
            ASSERT_TRUE(QFile::remove(folder + u'/' + name));
        }
}

}  // namespace poremi::test
