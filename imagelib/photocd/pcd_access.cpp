/*
 * Wraps one Photo CD picture for callers that set options and then load it. open() reads the file
 * through PhotoCdFile and picks the starting resolution, format and transform. The getters and
 * setters check the picture is open and record a status. load() turns the chosen resolution's
 * planes into pixels and applies the transform last. status_ is mutable so const getters can
 * record it; getters and setters throw EPCDError, while open() and load() only answer false or a
 * null image.
 */
#include "imagelib/photocd/pcd_access.h"

#include "imagelib/photocd/photo_cd_transform.h"
#include "imagelib/photocd/photo_ycc.h"
#include "render/raster/pixel_layout.h"

namespace poremi {
namespace {

// Any value outside the three enumerators falls through the switch to the read failure.
std::uint16_t statusOf(PhotoCdFile::Problem problem) {
    switch (problem) {
    case PhotoCdFile::Problem::CannotRead: return pcdCannotRead;
    case PhotoCdFile::Problem::NotPhotoCd: return pcdNotPhotoCd;
    case PhotoCdFile::Problem::NoImage: return pcdNoImage;
    }
    return pcdCannotRead;
}

bool isFormat(int format) {
    return format == pcdFormatGrey256 || format == pcdFormatTrueColor || format == pcdFormatPalette256;
}

}  // namespace

bool TPCDAccess::report(std::uint16_t status) const {
    status_ = status;
    return status == pcdSuccess;
}

// The %d gets the status, so a closed picture reads "cannot get Format from PCD(4)".
void TPCDAccess::check(std::uint16_t status, const char* message) const {
    if (!report(status)) throw EPCDError(QString::asprintf(message, int(status)));
}

bool TPCDAccess::open(const QString& fileName, int displayBitsPerPixel) {
    // Closing first leaves nothing open if the read fails; format and transform keep their old
    // values until the success path below sets them.
    close();
    PhotoCdFile::Problem problem{};
    file_ = PhotoCdFile::readFile(fileName, &problem);
    if (!file_) return report(statusOf(problem));
    transform_ = pcdTransformForRotation(file_->rotation());
    // read() refuses a file without bit 1 and never sets bit 0, so this always stops at 1
    // (Base/16).
    for (int lowest = 0; lowest <= 8; ++lowest) {
        if (file_->resolutionMask() & (1u << lowest)) {
            resolution_ = lowest;
            break;
        }
    }
    // A display of 8 bits or fewer gets 13 (palette); 16, 24 or 32 bits get 11.
    format_ = displayBitsPerPixel <= 8 ? pcdFormatPalette256 : pcdFormatTrueColor;
    return report(pcdSuccess);
}

void TPCDAccess::close() {
    file_.reset();
    resolution_ = 0;
    status_ = pcdSuccess;
}

int TPCDAccess::resolution() const {
    // Success is recorded too, so status() reads 0 after a good read.
    check(isOpen() ? pcdSuccess : pcdNotOpen, "cannot get Resolution from PCD(%d)");
    return resolution_;
}

void TPCDAccess::setResolution(int resolution) {
    // The bounds keep the shift within 32 bits. With no picture open the mask is 0, so this throws
    // without recording any status.
    if (resolution < 0 || resolution >= 32 || !(resolutionMask() & (1u << resolution)))
        throw EPCDError(QStringLiteral("cannot support specified Resolution(%1)").arg(resolution));
    // 4Base and 16Base can be in the mask but are refused here with status 6.
    check(resolution <= photoCdHighestPlainResolution ? pcdSuccess : pcdResolutionNotDecoded,
          "cannot set Resolution from PCD(%d)");
    resolution_ = resolution;
}

int TPCDAccess::format() const {
    check(isOpen() ? pcdSuccess : pcdNotOpen, "cannot get Format from PCD(%d)");
    return format_;
}

void TPCDAccess::setFormat(int format) {
    // Not being open takes precedence: a closed picture reports 4 whatever format is asked.
    check(!isOpen() ? pcdNotOpen : isFormat(format) ? pcdSuccess : pcdInvalidValue, "cannot set Format from PCD(%d)");
    format_ = format;
}

int TPCDAccess::transform() const {
    check(isOpen() ? pcdSuccess : pcdNotOpen, "cannot get Transform from PCD(%d)");
    return transform_;
}

void TPCDAccess::setTransform(int transform) {
    check(!isOpen() ? pcdNotOpen : transform >= 0 && transform <= 7 ? pcdSuccess : pcdInvalidValue,
          "cannot set Transform to PCD(%d)");
    transform_ = transform;
}

QImage TPCDAccess::load() {
    // Unlike the getters, a closed picture gives a null image and status 4, not an exception.
    if (!report(isOpen() ? pcdSuccess : pcdNotOpen)) return {};
    const PhotoCdPlanes planes = file_->planes(resolution_);
    QImage image;
    if (format_ == pcdFormatGrey256)
        image = photoYccToGrey(planes);
    else if (format_ == pcdFormatPalette256)
        image = convertImage(photoYccToRgb(planes), QImage::Format_Indexed8);
    else
        image = photoYccToRgb(planes);
    return transformPcdImage(image, transform_);
}

}  // namespace poremi
