#pragma once
// Small audio files the tests write byte by byte, and what they check of music information.

#include "music/music_info.h"
#include "tests/support/test_environment.h"

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QStringList>
#include <QtCore/QtEndian>
#include <gtest/gtest.h>

namespace poremi::test {

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

inline QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// An MPEG-1 Layer III frame at 128 kbit/s and 44.1 kHz: 417 bytes, 418 with padding.
inline QByteArray mpegFrame(bool padded = false, const QByteArray& content = {}) {
    QByteArray bytes("\xFF\xFB", 2);
    bytes += char(padded ? 0x92 : 0x90);
    bytes += char(0x00);
    bytes += content;
    bytes.resize(padded ? 418 : 417, '\0');
    return bytes;
}

// An ID3v2.3 tag of Latin-1 text frames, then 20 frames (about half a second) of audio.
inline QByteArray taggedMp3(const QList<QPair<QByteArray, QByteArray>>& texts) {
    QByteArray body;
    for (const auto& [id, text] : texts) body += id + bigEndian(quint32(text.size() + 1)) + QByteArray(3, '\0') + text;
    QByteArray header("ID3\x03\x00\x00", 6);
    for (int shift : {21, 14, 7, 0}) header += char((body.size() >> shift) & 0x7F);
    return header + body + mpegFrame().repeated(20);
}

inline QStringList titles(const TMusicInfo& info) {
    QStringList result;
    for (qsizetype i = 0; i < info.count(); ++i) result += info.item(i).title;
    return result;
}

// A test whose files lie in a fresh folder of its own.
class FolderTest : public ::testing::Test {
protected:
    explicit FolderTest(const char* name) : name_(QLatin1String(name)) {}
    void SetUp() override { folder_ = freshFolder(name_); }
    QString path(const QString& name) const { return folder_ + u'/' + name; }

    QString name_;
    QString folder_;
};

}  // namespace poremi::test
