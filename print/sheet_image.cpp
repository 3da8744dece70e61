/*
 * Paints a sheet into an ARGB picture whose size comes from the paper's 0.1 mm dimensions and a
 * resolution in dpi. The painter is active from construction until finish. clearPage refills the
 * picture and begins painting again, so painting after finish needs clearPage first.
 * SheetImageSeries saves the current picture under a numbered name at each newPage, and the last
 * one in finishSeries.
 */
#include "print/sheet_image.h"

#include "base/arithmetic.h"
#include "base/error.h"
#include "base/native_path.h"
#include "base/save_file.h"
#include "paper/paper_info.h"
#include "render/raster/pixel_layout.h"

#include <QtGui/QImageWriter>
#include <climits>

namespace poremi {

SheetImage::SheetImage(const TPaperInfo& paper, int resolution, bool whiteBackground)
    : resolution_(resolution), whiteBackground_(whiteBackground) {
    // Pixels round up so that the sheet's far edges are inside the picture.
    const auto pixels = [resolution](int length) {
        // For example, 2100 (210 mm) at 300 dpi gives (630000 + 253) / 254 = 2481, the exact
        // 2480.3 rounded up. A length of 0 or less counts as 1, and the result is capped at
        // INT_MAX.
        return static_cast<int>(std::min<std::int64_t>((std::int64_t(std::max(length, 1)) * resolution + 253) / 254, INT_MAX));
    };
    if (resolution <= 0) throw Exception(QStringLiteral("メモリが不足しています"));
    image_ = allocateImage(pixels(paper.width()), pixels(paper.height()), QImage::Format_ARGB32_Premultiplied);
    // At 254 dpi this gives 10000 dots per metre, one pixel per 0.1 mm.
    image_.setDotsPerMeterX(mulDiv(resolution, 10000, 254));
    image_.setDotsPerMeterY(mulDiv(resolution, 10000, 254));
    image_.fill(whiteBackground ? Qt::white : Qt::transparent);
    painter_.begin(&image_);
}

void SheetImage::clearPage() {
    finish();
    image_.fill(whiteBackground_ ? Qt::white : Qt::transparent);
    painter_.begin(&image_);
}

const QImage& SheetImage::finish() {
    if (painter_.isActive()) painter_.end();
    return image_;
}

void SheetImage::savePng(const QString& fileName) {
    finish();
    SaveFile file(toNativePath(fileName));
    const auto failed = [&fileName] { return Exception(QStringLiteral("「%1」を作成できません").arg(fileName)); };
    if (!file.open(QIODevice::WriteOnly)) throw failed();
    QImageWriter writer(&file, "png");
    // A write error and a failed commit raise the same error naming the file.
    if (!writer.write(image_) || !file.commit()) throw failed();
}

SheetImageSeries::SheetImageSeries(const TPaperInfo& paper, int resolution, bool whiteBackground, const QString& fileName)
    : SheetImage(paper, resolution, whiteBackground), fileName_(fileName) {}

QString SheetImageSeries::pageFileName(const QString& fileName, int page) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype cut = dot > slash ? dot : fileName.size();
    // For example, "out.png" and page 2 give "out-002.png". In "dir.v2/out" the dot lies before
    // the last slash, so the number is appended: "dir.v2/out-002". Pages above 999 get more
    // digits.
    return fileName.left(cut) + QStringLiteral("-%1").arg(page, 3, 10, QLatin1Char('0')) + fileName.mid(cut);
}

void SheetImageSeries::newPage() {
    // The current number names the saved page; the page that follows takes the next one.
    savePng(pageFileName(fileName_, page_++));
    clearPage();
}

int SheetImageSeries::finishSeries() {
    savePng(pageFileName(fileName_, page_));
    // newPage saved page_ − 1 pictures and this call saves one more, so page_ is the total.
    return page_;
}

}  // namespace poremi
