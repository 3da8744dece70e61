/*
 * Builds the byte-exact answers used by CD reading tests. CdTextPackWriter turns strings into
 * 18-byte CD-Text packs, each with a running sequence number and a CRC. tocAnswer lays out a
 * table-of-contents reply of 8-byte descriptors closed by a 0xAA lead-out. ReplayTransport answers
 * each SCSI command block from a map keyed by the exact block bytes and fails unknown blocks with
 * sense data. disc() records a whole disc's answers from packs and tracks, and RippedDiscFolder
 * writes files into a folder.
 */
#include "cd_fixtures.h"

#include "music/cd/cd_text.h"

#include <QtCore/QFile>

namespace poremi::test {

// Every string is ended with one zero byte, or two for double-byte text, and then all strings are
// joined. The result is cut into 12-byte packs padded with zeros. A pack's track field is the
// string that owns its first byte, and its position is that byte's character index. For example,
// single-byte "AB" and "C" give five bytes and one pack with owner 0 and position 0.
void CdTextPackWriter::run(int type, int block, const QList<QByteArray>& strings, bool doubleByte) {
    QByteArray bytes;
    QList<int> owner;     // the string each byte belongs to
    QList<int> position;  // its character position in that string
    for (qsizetype s = 0; s < strings.size(); ++s) {
        const QByteArray text = strings[s] + QByteArray(doubleByte ? 2 : 1, '\0');
        for (qsizetype i = 0; i < text.size(); ++i) {
            bytes.append(text[i]);
            owner.append(int(s));
            position.append(int(doubleByte ? i / 2 : i));
        }
    }
    for (qsizetype at = 0; at < bytes.size(); at += 12)
        pack(type, owner[at], block, position[at], doubleByte, bytes.mid(at, 12).leftJustified(12, '\0'));
}

// The 36 info bytes fill three packs of type 0x8F, numbered 0 to 2 in their track field. Only the
// first three bytes are set here, the rest stay zero.
void CdTextPackWriter::sizeInformation(int block, int characterCode, int firstTrack, int lastTrack) {
    QByteArray info(36, '\0');
    info[0] = char(characterCode);
    info[1] = char(firstTrack);
    info[2] = char(lastTrack);
    for (int i = 0; i < 3; ++i) pack(0x8F, i, block, 0, false, info.mid(i * 12, 12));
}

void CdTextPackWriter::pack(int type, int track, int block, int position, bool doubleByte, const QByteArray& text) {
    QByteArray pack(18, '\0');
    pack[0] = char(type);
    pack[1] = char(track);
    pack[2] = char(sequence_++);
    // Bit 7 marks double-byte text, the block is shifted into bit 4 upward, and the position is
    // capped at 15 so it fits the low four bits.
    pack[3] = char((doubleByte ? 0x80 : 0) | (block << 4) | std::min(position, 15));
    pack.replace(4, 12, text);
    // The CRC is computed while bytes 16 and 17 are still zero, then stored high byte first.
    // sequence_ keeps counting across every run and sizeInformation call on the same writer.
    const std::uint16_t crc = cdTextPackCrc(pack);
    pack[16] = char(crc >> 8);
    pack[17] = char(crc & 0xFF);
    packs_.append(pack);
}

// Each descriptor is a zero byte, 0x10 ORed with the control bits (0x04 for data tracks), the
// track number, two zero bytes, then minutes, seconds and frames. The length field counts every
// byte after itself: two tracks give 4 + 3 × 8 = 28 bytes, so the length is 26. The first and last
// track bytes are 0 when the list is empty.
QByteArray tocAnswer(const QList<CdTocTrack>& tracks, int leadOut) {
    QByteArray answer(4, '\0');
    const auto descriptor = [&](int number, int control, int frames) {
        const CdMsf msf = CdMsf::fromFrames(frames);
        answer.append('\0');
        answer.append(char(0x10 | control));
        answer.append(char(number));
        answer.append('\0');
        answer.append('\0');
        answer.append(char(msf.minutes));
        answer.append(char(msf.seconds));
        answer.append(char(msf.frames));
    };
    for (const CdTocTrack& track : tracks) descriptor(track.number, track.data ? 0x04 : 0x00, track.start);
    descriptor(0xAA, 0, leadOut);
    const int length = int(answer.size()) - 2;
    answer[0] = char(length >> 8);
    answer[1] = char(length & 0xFF);
    answer[2] = char(tracks.isEmpty() ? 0 : tracks.first().number);
    answer[3] = char(tracks.isEmpty() ? 0 : tracks.last().number);
    return answer;
}

// A later record for the same block replaces the earlier answer.
void ReplayTransport::record(const QByteArray& block, const QByteArray& data) { answers_[block] = ScsiAnswer{true, data, {}, {}}; }

void ReplayTransport::recordFailure(const QByteArray& block, const QByteArray& sense) {
    answers_[block] = ScsiAnswer{false, {}, sense, senseText(sense)};
}

// Every block sent is logged in sent_, including unknown ones. Answer data is cut to the requested
// length, so a short request receives only the start of a longer recorded reply.
ScsiAnswer ReplayTransport::execute(QByteArrayView commandBlock, int dataLength) {
    const QByteArray block = commandBlock.toByteArray();
    sent_.append(block);
    const auto found = answers_.constFind(block);
    if (found == answers_.constEnd()) {
        const QByteArray sense = senseData(0x05, 0x20, 0x00);
        return ScsiAnswer{false, {}, sense, senseText(sense)};
    }
    ScsiAnswer answer = *found;
    answer.data.truncate(dataLength);
    return answer;
}

// The CD-Text reply is a 4-byte header followed by the packs. The request for 4 bytes gets only
// the header, and a second block whose allocation length is the full reply size gets everything.
// For 10 packs this is 184 bytes, with a length field of 182. Without packs, no CD-Text block is
// recorded, so those requests fail as unknown.
ReplayTransport ReplayTransport::disc(const QByteArray& packs, const QList<CdTocTrack>& tracks, int leadOut) {
    ReplayTransport drive;
    drive.record(hexBlock("000000000000"), {});
    if (!packs.isEmpty()) {
        QByteArray answer(4, '\0');
        answer.append(packs);
        const int length = int(answer.size()) - 2;
        answer[0] = char(length >> 8);
        answer[1] = char(length & 0xFF);
        drive.record(hexBlock("43000500000000000400"), answer.left(4));
        QByteArray whole = QByteArray::fromHex("43000500000000");
        whole.append(char(answer.size() >> 8));
        whole.append(char(answer.size() & 0xFF));
        whole.append('\0');
        drive.record(whole, answer);
    }
    const QByteArray toc = tocAnswer(tracks, leadOut);
    drive.record(hexBlock("43020000000000040000"), toc);
    // The request with 0xAA as its starting track gets a reply holding only the lead-out
    // descriptor.
    drive.record(hexBlock("430200000000aa000c00"), tocAnswer({}, leadOut));
    return drive;
}

// Returns the full path written; a failed open is reported but does not stop the test.
QString RippedDiscFolder::write(const QString& name, const QByteArray& bytes) {
    QFile out(folder_.filePath(name));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return out.fileName();
}

// The file takes its size from resize alone, with no bytes written. A failed ASSERT only returns
// from this helper.
void RippedDiscFolder::image(const QString& name, qint64 bytes) {
    QFile out(folder_.filePath(name));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.resize(bytes));
}

QByteArray hexBlock(const char* hex) { return QByteArray::fromHex(hex); }

// Fixed-format sense data (response code 0x70) of 18 bytes. The key is at byte 2, the additional
// length of 10 at byte 7, and the additional sense code and qualifier at bytes 12 and 13.
QByteArray senseData(int key, int asc, int ascq) {
    QByteArray sense(18, '\0');
    sense[0] = char(0x70);
    sense[2] = char(key);
    sense[7] = 10;
    sense[12] = char(asc);
    sense[13] = char(ascq);
    return sense;
}

}  // namespace poremi::test
