/*
 * Moves or turns selected objects relative to the face: to the edges of its outline region, to the
 * page's centre lines, or with their angle taken from their direction to the page centre.
 * positionObjects builds a PositionEdit from the face and the mode and runs it on the site's
 * targets, passing the editor's history. The edit keeps the face region shifted so that the outer
 * rectangle's left-top is 0,0, and handles each accepted object in eachObject. edgeOffset looks
 * only at the rows or columns that the object and the region share, using reachAcross for the
 * region's extent in each one.
 */
#include "edit/arrange/arrange_position.h"

#include "base/arithmetic.h"
#include "document/model/editor_context.h"
#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/property_interfaces.h"
#include "edit/draw_site.h"
#include "edit/edit_command.h"
#include "paper/face_info.h"
#include "render/geometry/rect.h"

#include <QtGui/QRegion>
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

namespace poremi {

namespace {

// The two modes that change an angle instead of a position.
bool turns(PositionMode mode) {
    return mode == PositionMode::PerpendicularToCentre || mode == PositionMode::ParallelToCentre;
}

// Per row (or column) of [first, last) the nearest and farthest reach of the region across it.
struct Reach {
    std::vector<int> nearEnd;  // left (top) of the region in that row (column); INT_MAX: none
    std::vector<int> farEnd;   // right (bottom), exclusive
};

Reach reachAcross(const QRegion& region, int first, int last, bool rows) {
    // An index that no rectangle covers keeps nearEnd at INT_MAX, and edgeOffset skips it.
    Reach reach{std::vector<int>(std::size_t(last - first), INT_MAX), std::vector<int>(std::size_t(last - first), INT_MIN)};
    for (const QRect& r : region) {
        const int from = std::max(rows ? r.top() : r.left(), first);
        // QRect's bottom and right are inclusive, hence the +1 to make the range half-open like
        // [first, last); e.g. top 5, bottom 9 with first 7 covers rows 7, 8 and 9, which are
        // indices 0 to 2.
        const int to = std::min(rows ? r.bottom() + 1 : r.right() + 1, last);
        const int nearEnd = rows ? r.left() : r.top();
        const int farEnd = rows ? r.right() + 1 : r.bottom() + 1;
        for (int i = from; i < to; ++i) {
            const std::size_t at = std::size_t(i - first);
            reach.nearEnd[at] = std::min(reach.nearEnd[at], nearEnd);
            reach.farEnd[at] = std::max(reach.farEnd[at], farEnd);
        }
    }
    return reach;
}

class PositionEdit : public DrawSiteEdit {
public:
    PositionEdit(const TFaceInfo& face, PositionMode mode) : DrawSiteEdit(ruleFor()), mode_(mode) {
        const TRect outer = face.outerRect();
        // Shifting by minus the outer rectangle's corner makes that corner 0,0.
        region_ = face.createRegion(false).translated(-outer.left, -outer.top);
    }

protected:
    bool acceptsTarget(const TDrawObject& object) const override {
        // Turning modes need the angle interface and the other modes the movable one; the
        // dynamic_casts in eachObject rely on this filter.
        if (turns(mode_)) return dynamic_cast<const IDOAngle*>(&object) != nullptr;
        return dynamic_cast<const IDOMovable*>(&object) != nullptr;
    }

    void eachObject(ObjectSite& site, TDrawObject& object) override {
        const QSize area = site.logicalSize();
        const TRect bounds = object.getBounds();
        if (turns(mode_)) {
            // The centre is half the logical size with integer division; e.g. 801 by 600 gives
            // 400, 300.
            const int direction = directionFromCentre(bounds, {area.width() / 2, area.height() / 2});
            // Perpendicular adds 90 degrees to the direction from the centre; parallel uses the
            // direction as it is.
            dynamic_cast<IDOAngle&>(object).setAngle(mode_ == PositionMode::PerpendicularToCentre ? direction + 90 : direction);
            return;
        }
        QPoint offset;
        switch (mode_) {
        case PositionMode::ToVerticalCentre:
            // Moves the top to where the object would be centred; e.g. area height 600, object
            // height 100 and top 50 give (600 - 100) / 2 - 50 = 200. The sum is done in 64 bits.
            offset.ry() = int(idiv(qint64(area.height()) - rectHeight(bounds), 2) - bounds.top);
            break;
        case PositionMode::ToHorizontalCentre:
            offset.rx() = int(idiv(qint64(area.width()) - rectWidth(bounds), 2) - bounds.left);
            break;
        default:
            // Without an outline region there is no edge to move to, so the object stays.
            if (region_.isEmpty()) return;
            // edgeOffset returns nothing when the object and the region share no row or column,
            // and the offset then stays zero.
            if (const std::optional<QPoint> edge = edgeOffset(region_, bounds, mode_)) offset = *edge;
            break;
        }
        // A zero offset skips moveBy, so an object already in place is left untouched.
        if (!offset.isNull()) dynamic_cast<IDOMovable&>(object).moveBy(offset.x(), offset.y());
    }

private:
    static TargetRule ruleFor() {
        TargetRule rule;
        rule.actionType = atChange;
        rule.actionString = QStringLiteral("設定変更");
        return rule;
    }

    PositionMode mode_;
    QRegion region_;
};

}  // namespace

// Any selection enables the command; the edit then drops objects that lack the needed interface.
bool canPosition(const TDrawSite& site) { return !site.selection().empty(); }

void positionObjects(TDrawSite& site, const TFaceInfo& face, PositionMode mode) {
    PositionEdit edit(face, mode);
    if (edit.canExecute(site)) edit.runTargets(site, site.editor().history());
}

std::optional<QPoint> edgeOffset(const QRegion& region, const TRect& bounds, PositionMode mode) {
    // Left and right edges are found row by row across the object's vertical span; top and bottom
    // edges column by column.
    const bool rows = mode == PositionMode::ToLeftEdge || mode == PositionMode::ToRightEdge;
    // The centring and turning modes have no edge.
    if (!rows && mode != PositionMode::ToTopEdge && mode != PositionMode::ToBottomEdge) return std::nullopt;
    const QRect box = region.boundingRect();
    // Only the rows (columns) the region spans can meet it.
    const int first = std::max(rows ? bounds.top : bounds.left, rows ? box.top() : box.left());
    const int last = std::min(rows ? bounds.bottom : bounds.right, rows ? box.bottom() + 1 : box.right() + 1);
    // The object's span and the region's span do not overlap, so there is nothing to align to.
    if (first >= last) return std::nullopt;
    const Reach reach = reachAcross(region, first, last, rows);
    const bool towardsStart = mode == PositionMode::ToLeftEdge || mode == PositionMode::ToTopEdge;
    std::optional<int> edge;
    for (std::size_t i = 0; i < reach.nearEnd.size(); ++i) {
        // Rows or columns that the region does not cross are skipped.
        if (reach.nearEnd[i] == INT_MAX) continue;
        // The edge must lie inside the outline in every row: the innermost reach wins.
        edge = towardsStart ? std::max(edge.value_or(INT_MIN), reach.nearEnd[i])
                            : std::min(edge.value_or(INT_MAX), reach.farEnd[i]);
    }
    if (!edge) return std::nullopt;
    // The shift puts the object's left or top side, or its right or bottom side, on the edge; e.g.
    // to the left edge, rows whose region lefts are 10, 14 and 12 give an edge of 14, and an
    // object at left 30 moves by -16.
    const int from = rows ? (towardsStart ? bounds.left : bounds.right) : (towardsStart ? bounds.top : bounds.bottom);
    const int shift = int(qint64(*edge) - from);
    return rows ? QPoint(shift, 0) : QPoint(0, shift);
}

int directionFromCentre(const TRect& bounds, QPoint centre) {
    const QPoint middle = rectCenter(bounds);
    const double dx = double(middle.x()) - centre.x();
    const double dy = double(middle.y()) - centre.y();
    // atan2 with y pointing down gives 0 to the right of the centre, 90 below it and -90 above it;
    // the result is rounded half to even to whole degrees.
    return int(roundHalfEven(std::atan2(dy, dx) * 180.0 / std::numbers::pi));
}

}  // namespace poremi
