/*
 * Registers the stored properties of the insertion text, picture and barcode and applies each
 * one's value: the text splits into lines, the picture loads a file, the barcode takes the digits.
 * All three store InsertionText and InsertionField through describeInsertion, with the text's
 * setter chosen per class.
 */
#include "objects/insertion_objects.h"

#include "document/stream/class_declaration.h"
#include "objects/picture_size.h"
#include "render/geometry/rect.h"
#include "render/raster/picture_file.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace poremi {
namespace {

// The setter is a parameter so the picture can read its value without loading a file.
template <class T>
void describeInsertion(auto& c, void (T::*setText)(const QString&)) {
    c.string("InsertionText", &T::insertionText, setText);
    c.integer("InsertionField", &T::insertionField, &T::setInsertionField);
}

}  // namespace

const QString TLOInsText::kEmptyText = QStringLiteral("　　　");

const ClassInfo& TLOInsText::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TLOInsText, TLOText>("TLOInsText", [](auto& c) { describeInsertion<TLOInsText>(c, &TLOInsText::setInsertionText); });
    return info;
}

TLOInsText::TLOInsText(TComponent* owner) : TLOText(owner) {}

void TLOInsText::setInsertionText(const QString& text) {
    insertionText_ = text.isEmpty() ? kEmptyText : text;
    // "\r\n" comes first in the pattern so it counts as one break, not two: "a\r\nb" gives the
    // lines "a" and "b".
    setText(insertionText_.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))));
}

const ClassInfo& TLOInsImage::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TLOInsImage, TLOImage>("TLOInsImage", [](auto& c) {
            // Reading a document keeps its picture: files are looked at only for records.
            describeInsertion<TLOInsImage>(c, &TLOInsImage::setStoredInsertionText);
        });
    return info;
}

TLOInsImage::TLOInsImage(TComponent* owner) : TLOImage(owner) {}

void TLOInsImage::setInsertionText(const QString& text) {
    insertionText_ = text;
    // The flag is cleared first so each value is judged alone.
    pictureFailed_ = false;
    const QString path = text.isEmpty() ? QString() : QDir(pictureFolder_).absoluteFilePath(text);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        imageData().picture().clear();
        // A named picture that is not there is as wrong on the label as one that does not load.
        pictureFailed_ = !path.isEmpty();
        return;
    }
    try {
        loadPictureFile(path, imageData().picture());
    } catch (const Exception&) {
        // The previous record's picture would print on this label: none is right.
        imageData().picture().clear();
        pictureFailed_ = true;
    }
}

void TLOInsImage::paint(QPainter& painter) {
    const QSize pixels = clippedPictureSize(imageData());
    // Rotated, framed, empty or unsized pictures are left to the base drawing; otherwise the
    // picture is fitted keeping its aspect ratio.
    if (imageData().isEmpty() || pixels.isEmpty() || angle() % 360 != 0 || framePicture().hasGraphic()) {
        TLOImage::paint(painter);
        return;
    }
    const TRect fitted = fitRectInside({0, 0, pixels.width(), pixels.height()}, rect());
    imageData().draw(painter, fitted.toQRect());
}

const ClassInfo& TLOInsBarCode::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TLOInsBarCode, TLOJANCode>("TLOInsBarCode", [](auto& c) { describeInsertion<TLOInsBarCode>(c, &TLOInsBarCode::setInsertionText); });
    return info;
}

void TLOInsBarCode::setInsertionText(const QString& text) { setJANCode(text); }

}  // namespace poremi
