/*
 * Runs the crop pane: a picture drawn inside a margin, with a clip rectangle object on top that
 * the user drags. TClipEditor keeps a context of its own holding the site designers plus
 * ClipDesigner, and paints the picture through onPaint. It converts between picture pixels and its
 * logical coordinates by the margin offset. setPicture and setMargin lay the area out again, and
 * resize events from the parent refit and centre it.
 */
#include "edit/clip_editor.h"

#include "document/stream/class_declaration.h"
#include "edit/ghost.h"
#include "edit/move_ghost.h"
#include "edit/rect_ghost_designer.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <algorithm>

namespace poremi {

const ClassInfo& TClipObject::staticClassInfo() {
    // The class info names TLORectBase as the base and is built once, on first use.
    static const ClassInfo info = describeClass<TClipObject, TLORectBase>("TClipObject");
    return info;
}

void TClipObject::setExtent(int width, int height) {
    setWidth(width);
    setHeight(height);
}

void TClipObject::strokeOutline(QPainter& painter) { painter.drawRect(rect().toQRectF()); }

namespace {

// Asked before the rectangle designer: moves without copying and resizes by the eight handles.
class ClipDesigner : public TDODesigner {
public:
    bool beginDrag(TDrawObject& object, int handle) override {
        auto* clip = dynamic_cast<TClipObject*>(&object);
        TDrawSite* site = drawSiteOf(object);
        if (!clip || !site) return false;
        // The move handle and handles 0 to 7 get ghosts; any other handle returns false and leaves
        // the drag to other designers.
        if (handle == handle::move)
            site->ghosts().addGhost(std::make_unique<TMoveGhost>(*clip, MoveOptions{}, true));
        else if (handle >= 0 && handle <= 7)
            site->ghosts().addGhost(std::make_unique<TClipResizeGhost>(*clip, handle));
        else
            return false;
        return true;
    }
};

}  // namespace

void TClipObject::paint(QPainter& painter) {
    // The frame is drawn first, so the dotted rectangle lands on top of it.
    if (onDrawFrame) onDrawFrame(painter, rect());
    painter.save();
    // XOR with a white pen inverts whatever lies beneath, so the dotted line shows over any
    // picture colour.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Width 0 is a cosmetic pen, one pixel wide at any scale.
    painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().toQRectF());
    painter.restore();
}

void TClipResizeGhost::move(Qt::KeyboardModifiers modifiers, QPoint offset) {
    const auto* clip = dynamic_cast<const TClipObject*>(object());
    // Dropping Shift keeps TRectGhost from switching the aspect behaviour while the aspect is
    // locked.
    if (clip && clip->aspectLocked()) modifiers &= ~Qt::ShiftModifier;
    TRectGhost::move(modifiers, offset);
}

TClipEditor::TClipEditor(QWidget* parent) : TDrawSite(context_, parent), clip_(new TClipObject(this)) {
    registerSiteDesigners(context_.designers());
    context_.designers().registerDesigner(std::make_shared<ClipDesigner>());
    scaler().setUnitDpi(96);
    setBorder(false);
    onPaint = [this](QPainter& painter) {
        if (picture_.isNull()) return;
        const QPoint d = marginOffset();
        // The picture is drawn at the margin offset at its own pixel size.
        painter.drawImage(QRectF(d.x(), d.y(), picture_.width(), picture_.height()), picture_);
    };
    // Filtering the parent's events lets a parent resize refit the editor.
    if (parent) parent->installEventFilter(this);
}

TClipEditor::~TClipEditor() { ghosts().clear(); }

// The margin is a percent of each dimension with integer division; e.g. a 640 by 480 picture at 10
// percent gives 64, 48.
QPoint TClipEditor::marginOffset() const { return {picture_.width() * margin_ / 100, picture_.height() * margin_ / 100}; }

void TClipEditor::setPicture(const QImage& picture) {
    picture_ = picture;
    layOut();
    // The whole picture becomes the clip.
    setClipRect({0, 0, picture_.width(), picture_.height()});
}

void TClipEditor::setMargin(int percent) {
    // The clip is read in picture pixels before the margin changes and written back afterwards, so
    // it stays on the same part of the picture.
    const TRect clip = clipRect();
    margin_ = std::clamp(percent, 0, 255);
    layOut();
    setClipRect(clip);
}

void TClipEditor::layOut() {
    if (picture_.isNull()) return;
    const QPoint d = marginOffset();
    setLogSize(picture_.width() + 2 * d.x(), picture_.height() + 2 * d.y());
    // The clip object is added and selected only the first time it is not yet on this site.
    if (clip_->site() != this) {
        addDrawObject(*clip_);
        clip_->setSelected(true);
    }
    fitToParent();
}

void TClipEditor::fitToParent() {
    QWidget* parent = parentWidget();
    if (!parent || picture_.isNull()) return;
    const QRect room = parent->contentsRect();
    scaler().setScale(fitScale(room.size(), true, true));
    // Centred in the parent's contents; when the editor is larger than that space, the offset is
    // held at zero, so the editor sits at the top-left.
    move(room.x() + std::max(0, (room.width() - width()) / 2), room.y() + std::max(0, (room.height() - height()) / 2));
}

bool TClipEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) fitToParent();
    // The event still goes on to the base filter.
    return TDrawSite::eventFilter(watched, event);
}

TRect TClipEditor::clipRect() const {
    const QPoint d = marginOffset();
    // Subtracting the margin offset from the clip object's rectangle gives picture pixels;
    // setClipRect adds it back.
    return offsetRect(clip_->rect(), -d.x(), -d.y());
}

void TClipEditor::setClipRect(const TRect& rect) {
    const QPoint d = marginOffset();
    clip_->setRect(offsetRect(rect, d.x(), d.y()));
    refreshHandles();
}

}  // namespace poremi
