#pragma once
// Access to one Photo CD picture: its file opened, the resolution, colour format and transform
// to load it with, and the picture loaded as an image. Every step leaves a status code (0 when
// it went well); reading or setting a value that fails raises EPCDError.

#include "base/error.h"
#include "imagelib/photocd/photo_cd_file.h"

#include <QtGui/QImage>
#include <cstdint>
#include <optional>

namespace poremi {

class EPCDError : public Exception {
public:
    using Exception::Exception;
};

// The colour formats of loaded pictures.
inline constexpr int pcdFormatGrey256 = 10;
inline constexpr int pcdFormatTrueColor = 11;
inline constexpr int pcdFormatPalette256 = 13;

// Status codes.
enum PcdStatus : std::uint16_t {
    pcdSuccess = 0,
    pcdCannotRead = 1,
    pcdNotPhotoCd = 2,
    pcdNoImage = 3,
    pcdNotOpen = 4,
    pcdInvalidValue = 5,
    // 4Base and 16Base are stored as Huffman-coded residuals, which are not decoded.
    pcdResolutionNotDecoded = 6,
};

class TPCDAccess {
public:
    // Opens the file, closing any open picture first; chooses the lowest resolution the file
    // holds, and the palette format when the display has at most 8 bits a pixel, else full
    // colour. The transform is the one the file asks for. False, with the status, when a step
    // failed.
    bool open(const QString& fileName, int displayBitsPerPixel);
    bool isOpen() const { return file_.has_value(); }
    void close();

    std::uint16_t status() const { return status_; }
    // Bit n set: resolution n is in the file (none when no picture is open).
    std::uint32_t resolutionMask() const { return file_ ? file_->resolutionMask() : 0; }

    int resolution() const;
    void setResolution(int resolution);
    int format() const;
    void setFormat(int format);
    int transform() const;
    void setTransform(int transform);

    // The picture at the resolution, format and transform set; null when no picture is open.
    QImage load();

private:
    // Records the status; false unless it is success.
    bool report(std::uint16_t status) const;
    // Records the status of a value's reading or setting; raises the message with it unless
    // the status is success.
    void check(std::uint16_t status, const char* message) const;

    std::optional<PhotoCdFile> file_;
    mutable std::uint16_t status_ = pcdSuccess;
    int resolution_ = 0;
    int format_ = pcdFormatTrueColor;
    int transform_ = 0;
};

}  // namespace poremi
