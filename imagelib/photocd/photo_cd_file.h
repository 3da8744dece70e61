#pragma once
// A Photo CD image pack as far as it reads without Huffman decoding: the information sector
// ("PCD_IPI" at byte 0x800) with the image's rotation and the highest resolution scanned, and
// the three uncompressed images Base/16, Base/4 and Base. Each of those is stored from its
// first 2048-byte sector on as pairs of rows: two luma rows of the full width, then one row of
// each chroma channel at half the width (the chroma is subsampled 2 × 2).

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace poremi {

// Resolutions count from 1: Base/16 (192 × 128), Base/4, Base, 4Base, 16Base (3072 × 2048).
inline constexpr int photoCdResolutionCount = 5;
// The highest resolution stored without Huffman-coded residuals.
inline constexpr int photoCdHighestPlainResolution = 3;

// The landscape size of a resolution (1 to 5).
QSize photoCdImageSize(int resolution);

// The planes of one uncompressed image: luma width × height, each chroma half of that a side.
struct PhotoCdPlanes {
    QSize size;
    QByteArray luma;
    QByteArray chroma1;
    QByteArray chroma2;
};

class PhotoCdFile {
public:
    // Why a file is not a Photo CD image pack.
    enum class Problem { CannotRead, NotPhotoCd, NoImage };

    // The image pack in the bytes from the file's start; fileSize is the whole file's length
    // (only the first bytes up to the end of the Base image are needed). The bytes must hold
    // the information sector and at least the whole Base/16 image.
    static std::optional<PhotoCdFile> read(const QByteArray& head, std::int64_t fileSize, Problem* problem = nullptr);
    // Reads the file's first bytes (never more than readLength()).
    static std::optional<PhotoCdFile> readFile(const QString& path, Problem* problem = nullptr);
    // The bytes of a file that read() uses.
    static std::int64_t readLength();

    // Bit n set: resolution n is in the file. The uncompressed images count when the file
    // holds all their sectors, 4Base and 16Base when the information sector says they were
    // scanned and the file goes on past the Base image.
    std::uint32_t resolutionMask() const { return mask_; }
    // Quarter turns the picture needs to stand upright, counter-clockwise (0 to 3).
    int rotation() const { return rotation_; }
    // The planes of an uncompressed resolution the mask holds (1 to 3).
    PhotoCdPlanes planes(int resolution) const;

private:
    PhotoCdFile(QByteArray head, std::uint32_t mask, int rotation);

    QByteArray head_;
    std::uint32_t mask_;
    int rotation_;
};

}  // namespace poremi
