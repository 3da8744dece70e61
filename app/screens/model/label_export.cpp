/*
 * Draws the current label of a document into an image and writes images as BMP, JPEG or PNG files.
 * renderCurrentLabel loads the objects of one face and draws them with objectsThumbnail.
 * savePicture encodes to 24-bit pixels and writes through SaveFile, which commits only after a
 * full write.
 */
#include "app/screens/model/label_export.h"

#include "base/error.h"
#include "base/format.h"
#include "base/save_file.h"
#include "document/model/label_data.h"
#include "document/model/objects_thumbnail.h"
#include "document/model/owned_object_list.h"
#include "paper/paper_info.h"
#include "render/raster/bmp_reader.h"
#include "render/raster/picture_codecs.h"

#include <climits>

namespace poremi {

// INT_MAX in both directions is a maxSize no picture reaches, so the label is drawn at full size.
QImage renderCurrentLabel(TLabelData& document) { return renderCurrentLabel(document, QSize(INT_MAX, INT_MAX)); }

QImage renderCurrentLabel(TLabelData& document, QSize maxSize) {
    const TPaperInfo* paper = document.paper();
    if (!paper || paper->getFaceCount() <= 0) return QImage();
    // The current label is held to the faces: with 12 faces, 15 becomes 11 and −1 becomes 0.
    const int face = std::clamp(document.currentLabelNo(), 0, paper->getFaceCount() - 1);
    OwnedObjectList objects;
    // A face without label data is drawn as an empty white face.
    if (document.hasLabelData(face)) document.loadLabelObjects(face, objects.list());
    // The objects are kept relative to the face, not to the sheet.
    return objectsThumbnail(objects.items(), paper->getFaceInfo(face).atOrigin(), Qt::white, maxSize)
        .convertToFormat(QImage::Format_RGB888);
}

void savePicture(const QImage& picture, PictureFormat kind, const QString& fileName) {
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    switch (kind) {
    case PictureFormat::Bmp: bytes = writeBmp(pixels); break;
    case PictureFormat::Jpeg: bytes = encodeJpeg(pixels); break;
    case PictureFormat::Png: bytes = encodePng(pixels); break;
    }
    SaveFile file(fileName);
    // Failing to open, a short write or a failed commit all throw with the file name.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(format(QStringLiteral("ファイル「%s」に書き込めませんでした"), {fileName}));
}

}  // namespace poremi
