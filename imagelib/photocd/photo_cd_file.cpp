/*
 * Finds the uncompressed Photo CD images in the first bytes of a file and splits one into luma and
 * chroma planes. readFile() reads at most readLength() bytes and passes the whole file's size to
 * read(). read() checks the signature, builds the resolution mask from which images fit and what
 * the attribute byte says was scanned, and keeps only the bytes it needs. planes() then copies one
 * image's interleaved row pairs out of those kept bytes.
 */
#include "imagelib/photocd/photo_cd_file.h"

#include <QtCore/QFile>

#include <algorithm>

namespace poremi {
namespace {

constexpr std::int64_t sectorSize = 2048;
constexpr std::int64_t informationOffset = 0x800;
constexpr char signature[] = "PCD_IPI";
// The attribute byte of the information sector: bits 0-1 the rotation, bits 2-3 the highest
// resolution scanned (0 Base, 1 4Base, 2 16Base).
constexpr std::int64_t attributeOffset = 0xE02;

// The first sector of the uncompressed images Base/16, Base/4 and Base.
constexpr std::int64_t firstSector[photoCdHighestPlainResolution] = {4, 23, 96};

// Luma is width × height and each chroma a quarter of that, hence × 3 / 2; Base/16 is 192 × 128 ×
// 1.5 = 36864 bytes, 18 sectors.
std::int64_t imageBytes(int resolution) {
    const QSize size = photoCdImageSize(resolution);
    return std::int64_t(size.width()) * size.height() * 3 / 2;
}

// Base/16 ends at sector 4 + 18 = 22, Base/4 (72 sectors) at 23 + 72 = 95, so each image starts on
// the sector after the last.
std::int64_t imageStart(int resolution) { return firstSector[resolution - 1] * sectorSize; }

std::int64_t imageEnd(int resolution) { return imageStart(resolution) + imageBytes(resolution); }

}  // namespace

QSize photoCdImageSize(int resolution) {
    const int scale = 1 << (resolution - 1);
    return {192 * scale, 128 * scale};
}

// Base ends at 96 × 2048 + 589824 = 786432, so no more bytes than that are ever read.
std::int64_t PhotoCdFile::readLength() { return imageEnd(photoCdHighestPlainResolution); }

PhotoCdFile::PhotoCdFile(QByteArray head, std::uint32_t mask, int rotation)
    : head_(std::move(head)), mask_(mask), rotation_(rotation) {}

std::optional<PhotoCdFile> PhotoCdFile::read(const QByteArray& head, std::int64_t fileSize, Problem* problem) {
    auto fail = [problem](Problem why) {
        if (problem) *problem = why;
        return std::nullopt;
    };
    const std::int64_t available = std::min<std::int64_t>(head.size(), fileSize);
    // The length test runs first so that sliced() is only reached when head holds at least 0xE03
    // bytes.
    if (available < attributeOffset + 1 || !QByteArrayView(head).sliced(informationOffset).startsWith(signature))
        return fail(Problem::NotPhotoCd);
    std::uint32_t mask = 0;
    for (int resolution = 1; resolution <= photoCdHighestPlainResolution; ++resolution)
        if (imageEnd(resolution) <= available) mask |= 1u << resolution;
    if (!(mask & (1u << 1))) return fail(Problem::NoImage);
    const auto attributes = std::uint8_t(head[qsizetype(attributeOffset)]);
    // The two-bit field can read 3; it is held to 2, so at most bits 4 and 5 are added.
    const int highestScanned = std::min((attributes >> 2) & 3, 2);
    // 4Base and 16Base count only when the file goes past the Base image.
    if (fileSize > readLength())
        for (int extra = 1; extra <= highestScanned; ++extra)
            mask |= 1u << (photoCdHighestPlainResolution + extra);
    // The bytes are cut to what was checked, so planes() never reads past them.
    return PhotoCdFile(head.left(qsizetype(available)), mask, attributes & 3);
}

std::optional<PhotoCdFile> PhotoCdFile::readFile(const QString& path, Problem* problem) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (problem) *problem = Problem::CannotRead;
        return std::nullopt;
    }
    // The file's true size goes to read() separately, since these bytes stop at readLength().
    const QByteArray head = file.read(readLength());
    if (file.error() != QFileDevice::NoError) {
        if (problem) *problem = Problem::CannotRead;
        return std::nullopt;
    }
    return read(head, file.size(), problem);
}

PhotoCdPlanes PhotoCdFile::planes(int resolution) const {
    // The mask bit guarantees every byte of the image lies within head_.
    Q_ASSERT(resolution >= 1 && resolution <= photoCdHighestPlainResolution && (mask_ & (1u << resolution)));
    PhotoCdPlanes planes;
    planes.size = photoCdImageSize(resolution);
    const int width = planes.size.width();
    const int height = planes.size.height();
    const int half = width / 2;
    planes.luma.resize(qsizetype(width) * height);
    planes.chroma1.resize(qsizetype(half) * (height / 2));
    planes.chroma2.resize(qsizetype(half) * (height / 2));
    const char* pair = head_.constData() + imageStart(resolution);
    // Each pass consumes 2 × width + 2 × half = 3 × width bytes, so height / 2 passes use exactly
    // imageBytes(); at Base/16 that is 64 passes of 576 bytes.
    for (int row = 0; row < height / 2; ++row) {
        std::copy_n(pair, 2 * width, planes.luma.data() + qsizetype(2 * row) * width);
        pair += 2 * width;
        std::copy_n(pair, half, planes.chroma1.data() + qsizetype(row) * half);
        pair += half;
        std::copy_n(pair, half, planes.chroma2.data() + qsizetype(row) * half);
        pair += half;
    }
    return planes;
}

}  // namespace poremi
