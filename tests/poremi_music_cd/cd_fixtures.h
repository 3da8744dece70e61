#pragma once
// What the CD tests share: CD-TEXT packs made as a disc's encoder makes them, READ TOC answers,
// and a transport that replays recorded answers to exact command blocks.

#include "music/cd/cd_toc.h"
#include "music/cd/scsi_transport.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace poremi::test {

// Packs of CD-TEXT runs: each string gets its terminator (two NULs in a double-byte run), the
// bytes are cut into 12-byte packs with their track byte, character position and check code.
class CdTextPackWriter {
public:
    void run(int type, int block, const QList<QByteArray>& strings, bool doubleByte = false);
    // The three size-information packs of a block.
    void sizeInformation(int block, int characterCode, int firstTrack, int lastTrack);
    const QByteArray& packs() const { return packs_; }

private:
    void pack(int type, int track, int block, int position, bool doubleByte, const QByteArray& text);
    QByteArray packs_;
    int sequence_ = 0;
};

// A READ TOC format 0 (MSF) answer: descriptors for each track and the lead-out.
QByteArray tocAnswer(const QList<CdTocTrack>& tracks, int leadOut);

// Answers each command block with what was recorded for it; any other block fails as an
// unknown command would. Keeps the blocks it was sent.
class ReplayTransport final : public ScsiTransport {
public:
    void record(const QByteArray& block, const QByteArray& data);
    void recordFailure(const QByteArray& block, const QByteArray& sense);
    ScsiAnswer execute(QByteArrayView commandBlock, int dataLength) override;
    const QList<QByteArray>& sent() const { return sent_; }

    // A disc: ready, with these CD-TEXT packs (none: the drive refuses format 5) and TOC.
    static ReplayTransport disc(const QByteArray& packs, const QList<CdTocTrack>& tracks, int leadOut);

private:
    QMap<QByteArray, ScsiAnswer> answers_;
    QList<QByteArray> sent_;
};

// A folder for a ripped disc's files.
class RippedDiscFolder : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes);
    // An image of that many bytes, written sparse.
    void image(const QString& name, qint64 bytes);
    QTemporaryDir folder_;
};

QByteArray hexBlock(const char* hex);
// Sense data of a fixed-format answer.
QByteArray senseData(int key, int asc, int ascq);

}  // namespace poremi::test
