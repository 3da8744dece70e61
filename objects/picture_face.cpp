/*
 * Turns one face of a paper into a selectable rectangle object whose face description and
 * rectangle are kept in step: constructing, setting a new description and resizing or moving all
 * update both. Selection changes go through setFaceSelected, which repaints and fires
 * OnSelectionChanged only on a real change. press either toggles the selection or, in
 * single-selection mode, first clears every other face on the site. Painting fills the outline
 * according to the selection, draws the trim line dotted, then optionally the index and purpose in
 * red.
 */
#include "objects/picture_face.h"

#include "document/model/object_site.h"
#include "document/stream/class_declaration.h"
#include "render/text/simple_text.h"

#include <QtGui/QPainter>

namespace poremi {

const ClassInfo& TLOFace::staticClassInfo() {
    static const ClassInfo info = describeClass<TLOFace, TLORectBase>("TLOFace");
    return info;
}

TLOFace::TLOFace(TComponent* owner, const TFaceInfo& face, int index) : TLORectBase(owner), face_(face), index_(index) {
    // The base setter is called directly so that the movable check and the write-back into face_
    // in the override are skipped; face_ already holds this rectangle.
    TLORectBase::setRect(face.outerRect());
}

void TLOFace::setFaceInfo(const TFaceInfo& face) {
    face_ = face;
    TLORectBase::setRect(face.outerRect());
    changed();
}

void TLOFace::setFaceSelected(bool selected) {
    // Unchanged values return early, so a press on an already selected face in single-selection
    // mode fires no callback for that face.
    if (selected == faceSelected_) return;
    faceSelected_ = selected;
    changed();
    if (OnSelectionChanged) OnSelectionChanged(*this);
}

void TLOFace::setShowNumber(bool show) {
    if (show == showNumber_) return;
    showNumber_ = show;
    changed();
}

void TLOFace::press() {
    if (!singleSelection_) {
        setFaceSelected(!faceSelected_);
        return;
    }
    // The other faces are cleared first, so their callbacks fire before the one for this face.
    if (ObjectSite* view = site())
        for (TDrawObject* object : view->drawObjects())
            if (auto* other = dynamic_cast<TLOFace*>(object); other && other != this) other->setFaceSelected(false);
    setFaceSelected(true);
}

bool TLOFace::hitTest(QPoint point) const { return face_.createRegion(false).contains(point); }

void TLOFace::setExtent(int width, int height) { setRect({left(), top(), left() + width, top() + height}); }

void TLOFace::strokeOutline(QPainter& painter) { face_.drawOutline(painter); }

void TLOFace::setRect(const TRect& rect) {
    // On a site, a face that is not movable ignores every move and resize; off a site, any
    // rectangle is taken.
    if (site() && !movable()) return;
    // The face description gets the normalized rectangle, while the base stores the rectangle as
    // given.
    face_.setOuterRect(normalizeRect(rect));
    TLORectBase::setRect(rect);
}

void TLOFace::paint(QPainter& painter) {
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(faceSelected_ ? QColor(selectionColor) : QColor(Qt::white));
    face_.drawOutline(painter);
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    face_.drawTrimLine(painter);
    painter.restore();
    if (showNumber_) paintNumber(painter);
}

void TLOFace::paintNumber(QPainter& painter) const {
    // Off a site, the scale counts as 100.
    const int scale = site() ? site()->scaler().scale() : 100;
    TPointBasedFont font;
    // The point size shrinks as the scale grows: 100 gives 12, 200 gives 6, and anything above
    // 1200 is clamped to 1. The inner max guards against a zero scale.
    font.setSize(std::max(1, 1200 / std::max(1, scale)));
    TSimpleText text;
    text.setFont(font);
    text.setTextColor(0xFF0000);
    text.setText({QStringLiteral("%1 [%2]").arg(index_).arg(face_.facePurpose)});
    const TRect& r = rect();
    // The box is one text line high and far wider than any label text, starting at the object's
    // top-left corner.
    text.draw(painter, {r.left, r.top, r.left + 0x100000, r.top + text.lineHeight()});
}

}  // namespace poremi
