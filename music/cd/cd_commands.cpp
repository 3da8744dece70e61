/*
 * Builds SCSI command blocks for a CD drive and sends them through a ScsiTransport, returning the
 * answer or the bytes taken from it. send copies a failure's message into the optional error.
 * Reading CD-Text takes two READ TOC calls: a 4-byte header first for the data length, then the
 * whole answer.
 */
#include "music/cd/cd_commands.h"

#include "music/cd/cd_toc.h"

#include <array>

namespace poremi {
namespace {

constexpr char kInquiry = 0x12;
constexpr char kReadToc = 0x43;
constexpr int kInquiryLength = 32;
constexpr int kTocLength = 1024;
constexpr int kLeadOutLength = 12;

// error may be null and is written only when the command fails.
ScsiAnswer send(ScsiTransport& transport, QByteArrayView block, int length, QString* error) {
    ScsiAnswer answer = transport.execute(block, length);
    if (!answer.ok && error) *error = answer.error;
    return answer;
}

ScsiAnswer readToc(ScsiTransport& transport, char format, bool msf, char track, int length, QString* error = nullptr) {
    // READ TOC layout: the MSF bit in byte 1, the format in byte 2, the track in byte 6, and the
    // allocation length big-endian in bytes 7 and 8 (1024 gives 0x04, 0x00).
    const std::array<char, 10> block = {kReadToc, char(msf ? 0x02 : 0x00), format, 0, 0, 0, track,
                                        char(length >> 8), char(length & 0xFF), 0};
    return send(transport, QByteArrayView(block.data(), block.size()), length, error);
}

// Callers check that at least four bytes came back before calling this.
int bigEndian16(const QByteArray& bytes) { return static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]); }

}  // namespace

std::optional<QByteArray> inquireCdDrive(ScsiTransport& transport, QString* error) {
    const std::array<char, 6> block = {kInquiry, 0, 0, 0, char(kInquiryLength), 0};
    const ScsiAnswer answer = send(transport, QByteArrayView(block.data(), block.size()), kInquiryLength, error);
    if (!answer.ok || answer.data.size() < kInquiryLength) return std::nullopt;
    // The low five bits are the peripheral device type; 5 is a CD/DVD device and 4 a write-once
    // device.
    const int type = answer.data[0] & 0x1F;
    if (type != 4 && type != 5) return std::nullopt;
    // Bytes 8 to 31 of standard INQUIRY data hold the vendor and product identification.
    return answer.data.mid(8, 24);
}

bool driveReady(ScsiTransport& transport, QString* error) {
    // An all-zero six-byte block is TEST UNIT READY, which transfers no data.
    const std::array<char, 6> block = {};
    return send(transport, QByteArrayView(block.data(), block.size()), 0, error).ok;
}

std::optional<QByteArray> readCdTextPacks(ScsiTransport& transport, QString* error) {
    // Format 5 asks for CD-Text; only the 4-byte header is read here.
    const ScsiAnswer header = readToc(transport, 5, false, 0, 4, error);
    if (!header.ok || header.data.size() < 4) return std::nullopt;
    // The length field counts the bytes after itself, so 2 is added: a field of 18 gives 20 bytes,
    // 16 of them packs.
    const int length = bigEndian16(header.data) + 2;
    // No packs yields an empty array, which differs from the nullopt of a failed command.
    if (length <= 4) return QByteArray();
    const ScsiAnswer whole = readToc(transport, 5, false, 0, length, error);
    if (!whole.ok || whole.data.size() < 4) return std::nullopt;
    // The 4-byte header is dropped, leaving only the packs.
    return whole.data.mid(4, length - 4);
}

ScsiAnswer readTocTracks(ScsiTransport& transport) { return readToc(transport, 0, true, 0, kTocLength); }

// Asking from the lead-out track number returns the lead-out entry alone.
ScsiAnswer readTocLeadOut(ScsiTransport& transport) { return readToc(transport, 0, true, char(CdToc::kLeadOutTrack), kLeadOutLength); }

}  // namespace poremi
