/*
 * Describes the persisted properties of the grid and guide settings and stores the guide's points
 * as one binary "Pos" property. The grid publishes visibility, line shape, size and enabled state,
 * and the guide publishes visibility and enabled state. The guide's fixed array of kCount points
 * is written as a count followed by x, y pairs.
 */
#include "document/model/grid_guide.h"

#include "document/stream/byte_cursor.h"
#include "document/stream/class_declaration.h"

namespace poremi {

const ClassInfo& TGrid::staticClassInfo() {
    static const ClassInfo info = describeClass<TGrid, TPersistent>("TGrid", [](auto& c) {
        c.boolean("Visible", &TGrid::visible, &TGrid::setVisible);
        c.boolean("LineShape", &TGrid::lineShape, &TGrid::setLineShape);
        c.integer("Size", &TGrid::size, &TGrid::setSize);
        c.boolean("Enabled", &TGrid::enabled, &TGrid::setEnabled);
    });
    return info;
}

const ClassInfo& TGuide::staticClassInfo() {
    static const ClassInfo info = describeClass<TGuide, TPersistent>("TGuide", [](auto& c) {
        c.boolean("Visible", &TGuide::visible, &TGuide::setVisible);
        c.boolean("Enabled", &TGuide::enabled, &TGuide::setEnabled);
    });
    return info;
}

void TGuide::defineProperties(TFiler& filer) {
    filer.defineBinaryProperty(
        QStringLiteral("Pos"),
        [this](ByteReader& in) {
            const std::int32_t count = in.readInt32();
            std::array<QPoint, kCount> read{};
            // The count is not trusted: slots are read one by one until it or the data ends.
            for (std::int32_t i = 0; i < count; ++i) {
                const std::int32_t x = in.readInt32();
                const std::int32_t y = in.readInt32();
                // Pairs past kCount are still read, so the reader stays in step with the data, but
                // they are dropped; a shorter list leaves the remaining slots at (0, 0).
                if (i < kCount) read[static_cast<std::size_t>(i)] = QPoint(x, y);
            }
            // All slots are replaced together, so if a read throws partway the old slots stay.
            slots_ = read;
        },
        [this](ByteWriter& out) {
            // The written count is always kCount, so data written here reads back slot for slot.
            out.writeInt32(kCount);
            for (const QPoint& slot : slots_) {
                out.writeInt32(slot.x());
                out.writeInt32(slot.y());
            }
        },
        true);
}

}  // namespace poremi
