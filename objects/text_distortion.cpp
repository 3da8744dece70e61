/*
 * Keeps a text's Coons distortion as a persistent object and reports every change through
 * OnChange. setDistortion compares serialised data before copying. clear does nothing on an
 * identity patch. Reading the binary "Data" property replaces the patch, clamps its points and
 * then notifies. assign from another TextDistortion goes through setDistortion; any other source
 * goes to the base.
 */
#include "objects/text_distortion.h"

#include "document/stream/byte_cursor.h"
#include "document/stream/class_declaration.h"

#include <algorithm>

namespace poremi {

const ClassInfo& TextDistortion::staticClassInfo() {
    // Streams know the distortion of a text by this name.
    static const ClassInfo info = describeClass<TextDistortion, TPersistent>("TCoonsDistortion");
    return info;
}

void TextDistortion::setDistortion(const TCoonsDistortion& distortion) {
    // Comparing serialised bytes means only a real difference in points, flags or identifier fires
    // a change.
    if (distortion.writeData() == distortion_.writeData()) return;
    distortion_.assign(distortion);
    changed();
}

void TextDistortion::clear() {
    // An identity patch has nothing to remove, so no notification is sent.
    if (distortion_.isIdentity()) return;
    distortion_.clear();
    changed();
}

void TextDistortion::boundPoints() {
    // The patch has four sides, each with its own point count.
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < distortion_.sideCount(side); ++k) {
            const QPointF p = distortion_.getPoint(side, k);
            // Each coordinate is clamped to ±kMaxCoordinate; e.g. (20, −3) becomes (16, −3).
            // Points already in range are not rewritten.
            const QPointF bounded(std::clamp(p.x(), -kMaxCoordinate, kMaxCoordinate),
                                  std::clamp(p.y(), -kMaxCoordinate, kMaxCoordinate));
            if (bounded != p) distortion_.setPoint(side, k, bounded);
        }
}

void TextDistortion::changed() {
    if (OnChange) OnChange();
}

void TextDistortion::defineProperties(TFiler& filer) {
    filer.defineBinaryProperty(
        QStringLiteral("Data"),
        [this](ByteReader& in) {
            // The whole remainder of the property is taken as the patch data.
            distortion_.readData(in.readBytes(in.remaining()).toByteArray());
            boundPoints();
            // A read notifies even when the data equals what was held.
            changed();
        },
        [this](ByteWriter& out) { out.writeBytes(distortion_.writeData()); }, true);
}

void TextDistortion::assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TextDistortion*>(&source);
    if (!other) {
        // Sources of other types are left to the base class.
        TPersistent::assign(source);
        return;
    }
    setDistortion(other->distortion_);
}

}  // namespace poremi
