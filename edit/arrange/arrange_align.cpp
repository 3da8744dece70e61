/*
 * Computes per-object offsets that align edges or space objects evenly, all from the bounds taken
 * before any move. An edit over the movable targets of the draw site applies the offsets and
 * records them in the editor history. canAlign builds the same target list and checks that it has
 * at least two members.
 */
#include "edit/arrange/arrange_align.h"

#include "base/arithmetic.h"
#include "document/model/editor_context.h"
#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "edit/draw_site.h"
#include "edit/edit_command.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace poremi {

namespace {


TRect unionOf(const std::vector<TRect>& bounds) {
    // front() needs a non-empty vector; both callers pass at least two bounds.
    TRect all = bounds.front();
    for (const TRect& b : bounds)
        all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right), std::max(all.bottom, b.bottom)};
    return all;
}

// The shift of each of the bounds along one axis that spaces them evenly.
std::vector<int> spacedShifts(const std::vector<TRect>& bounds, bool horizontal) {
    const auto start = [horizontal](const TRect& r) { return qint64(horizontal ? r.left : r.top); };
    const auto extent = [horizontal](const TRect& r) { return qint64(horizontal ? rectWidth(r) : rectHeight(r)); };
    const auto middle = [horizontal](const TRect& r) { return horizontal ? rectCenter(r).x() : rectCenter(r).y(); };
    // The objects are ordered by their centres along the axis, and ties keep their input order.
    std::vector<std::size_t> order(bounds.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return middle(bounds[a]) < middle(bounds[b]); });
    const TRect all = unionOf(bounds);
    const qint64 taken = std::accumulate(bounds.begin(), bounds.end(), qint64(0),
                                         [&](qint64 sum, const TRect& r) { return sum + extent(r); });
    // The gap is the span of the union not covered by the extents. It is negative when objects
    // overlap, and it is saturated to 32 bits.
    const std::int32_t gap = saturate32((horizontal ? rectWidth(all) : rectHeight(all)) - taken);
    const auto last = std::int32_t(bounds.size() - 1);
    std::vector<int> shifts(bounds.size());
    qint64 before = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const TRect& r = bounds[order[k]];
        // Object k starts at the union's start, plus the extents of the objects before it, plus
        // k/last of the gap. With widths of 10 at lefts 0, 15 and 90, the union is 0…100 and the
        // gap is 70. The targets are 0, 10+35=45 and 90, giving shifts of 0, 30 and 0.
        const qint64 target = (horizontal ? all.left : all.top) + before + mulDiv(std::int32_t(k), gap, last);
        shifts[order[k]] = saturate32(target - start(r));
        before += extent(r);
    }
    return shifts;
}

class AlignEdit : public DrawSiteEdit {
public:
    explicit AlignEdit(AlignMode mode) : DrawSiteEdit(ruleFor()), mode_(mode) {}

    // Fewer than two targets leave nothing to align.
    bool enoughTargets() const { return targets().count() >= 2; }

protected:
    bool acceptsTarget(const TDrawObject& object) const override {
        // Only objects that implement IDOMovable become targets.
        return dynamic_cast<const IDOMovable*>(&object) != nullptr;
    }

    // All moves follow from the bounds before the first one.
    void executeFirst(ObjectSite&) override {
        std::vector<TRect> bounds;
        for (TDrawObject* object : targets().items()) bounds.push_back(object->getBounds());
        const std::vector<QPoint> offsets = alignOffsets(bounds, mode_);
        offsets_.clear();
        // Offsets are keyed by object; index i matches targets().items() order.
        for (std::size_t i = 0; i < offsets.size(); ++i) offsets_[targets().items()[i]] = offsets[i];
    }

    void eachObject(ObjectSite&, TDrawObject& object) override {
        const QPoint offset = offsets_.at(&object);
        // A zero offset is skipped, so an object that is already aligned is not moved.
        if (!offset.isNull()) dynamic_cast<IDOMovable&>(object).moveBy(offset.x(), offset.y());
    }

private:
    static TargetRule ruleFor() {
        TargetRule rule;
        rule.targetClassName = QStringLiteral("TLabelObject");
        rule.actionType = atChange;
        rule.actionString = QStringLiteral("位置合わせ");
        return rule;
    }

    AlignMode mode_;
    std::map<const TDrawObject*, QPoint> offsets_;
};

}  // namespace

bool canAlign(TDrawSite& site) {
    // The mode does not affect which targets are chosen.
    AlignEdit edit(AlignMode::Left);
    edit.makeList(site);
    return edit.enoughTargets();
}

void alignObjects(TDrawSite& site, AlignMode mode) {
    AlignEdit edit(mode);
    edit.makeList(site);
    // With fewer than two targets nothing runs and nothing is recorded.
    if (edit.enoughTargets()) edit.runTargets(site, site.editor().history());
}

std::vector<QPoint> alignOffsets(const std::vector<TRect>& bounds, AlignMode mode) {
    std::vector<QPoint> offsets(bounds.size());
    // Fewer than two bounds give all-zero offsets.
    if (bounds.size() < 2) return offsets;
    const TRect all = unionOf(bounds);
    if (mode == AlignMode::SpaceHorizontally || mode == AlignMode::SpaceVertically) {
        const bool horizontal = mode == AlignMode::SpaceHorizontally;
        const std::vector<int> shifts = spacedShifts(bounds, horizontal);
        for (std::size_t i = 0; i < bounds.size(); ++i) offsets[i] = horizontal ? QPoint(shifts[i], 0) : QPoint(0, shifts[i]);
        return offsets;
    }
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const TRect& b = bounds[i];
        switch (mode) {
        // Each left edge moves to the union's left: lefts 10 and 30 give offsets 0 and -20. The
        // difference is taken in 64 bits, then saturated.
        case AlignMode::Left: offsets[i] = {saturate32(qint64(all.left) - b.left), 0}; break;
        case AlignMode::Right: offsets[i] = {saturate32(qint64(all.right) - b.right), 0}; break;
        case AlignMode::Top: offsets[i] = {0, saturate32(qint64(all.top) - b.top)}; break;
        case AlignMode::Bottom: offsets[i] = {0, saturate32(qint64(all.bottom) - b.bottom)}; break;
        // Any other mode leaves zero offsets.
        default: break;
        }
    }
    return offsets;
}

}  // namespace poremi
