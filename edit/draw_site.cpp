/*
 * Implements the editing widget. It maps between logical units and pixels through the shared
 * scaler and the current resolution, and paints the objects into a cached image layer with
 * handles, a dragged guide and ghosts painted over it. Selection lives on the objects; the site
 * listens to each object's notifications and rebuilds its handle pivots whenever selection,
 * movability or a selected object changes. A press picks a pivot or an object, selects it and asks
 * the designers for ghosts; moves track the ghosts, release finishes them, and Escape, focus loss,
 * deactivation or hiding cancel them, while guides are dragged separately with a mouse grab and a
 * tooltip label.
 */
#include "edit/draw_site.h"

#include "document/model/draw_object.h"
#include "document/model/grid_guide.h"
#include "document/model/label_object.h"
#include "document/model/object_actions.h"
#include "edit/ghost.h"
#include "edit/grid_guide_view.h"
#include "base/millimetre_text.h"
#include "edit/select_ghost.h"
#include "render/geometry/scaler.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <algorithm>
#include <cmath>
#include <ranges>

namespace poremi {

// Null when the object has no site or its site is another kind of ObjectSite.
TDrawSite* drawSiteOf(const TDrawObject& object) { return dynamic_cast<TDrawSite*>(object.site()); }

TDrawSite::TDrawSite(EditorContext& editor, QWidget* parent)
    : QWidget(parent), objectListener_([this](MessageSender sender, const Guid& message) { objectNotified(sender, message); }) {
    setEditor(editor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Each scale change resizes the widget and repaints; the destructor removes this hook so the
    // scaler cannot call into a destroyed site.
    scaler().OnChange = [this] { layout(); };
}

TDrawSite::~TDrawSite() {
    scaler().OnChange = nullptr;
    // Clearing can run the onClear hook set by startGhosts, which refers to this site, so it
    // happens while the site is still whole.
    ghosts_.clear();
}

void TDrawSite::setLogSize(int width, int height) {
    if (QSize(width, height) == logicalSize()) return;
    // Negative sizes are clamped to zero.
    setLogicalSize(QSize(std::max(width, 0), std::max(height, 0)));
    layout();
}

void TDrawSite::setResolution(DeviceResolution resolution) {
    fixedResolution_ = resolution;
    layout();
}

DeviceResolution TDrawSite::resolution() const {
    return fixedResolution_.value_or(screenResolution());
}

// Handles are hidden first because their pixel positions change with the scale; only if some were
// shown are they rebuilt at the new scale.
void TDrawSite::layout() {
    const bool hidden = hideHandles();
    const TRect pixels = scaler().logToDevRect(resolution(), logicalArea());
    // The pixel at the right and bottom edge is inside the widget, hence the +1; negative edges
    // give a 1 by 1 widget.
    resize(std::max(pixels.right, 0) + 1, std::max(pixels.bottom, 0) + 1);
    // Control bounds are in pixels, so they go stale with every change of scale or size.
    for (TDrawObject* object : drawObjects()) object->updateControlBounds();
    invalidateObjects();
    if (hidden) refreshHandles();
    emit scalerChanged();
}

void TDrawSite::setBorder(bool border) {
    border_ = border;
    invalidateObjects();
}

void TDrawSite::setColor(QColor color) {
    color_ = color;
    invalidateObjects();
}

QPoint TDrawSite::logToPixel(QPoint logical) const { return scaler().logToDevPoint(resolution(), logical); }

QPoint TDrawSite::pixelToLog(QPoint pixel) const { return scaler().devToLogPoint(resolution(), pixel); }

QRect TDrawSite::logToPixelRect(const TRect& logical) const {
    const TRect r = scaler().logToDevRect(resolution(), normalizeRect(logical));
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

int TDrawSite::fitScale(QSize pixels, bool fitWidth, bool fitHeight) const {
    TScaler full;
    full.setUnitDpi(scaler().unitDpi());
    // The measuring scaler copies only the unit dpi from the site's scaler, so the site's current
    // scale does not enter the result.
    const TRect at100 = full.logToDevRect(resolution(), logicalArea());
    // An area or a view of no size gives nothing to fit.
    const auto fit = [](int available, int needed) { return available > 0 && needed > 0 ? std::max(1, 100 * available / needed) : 100; };
    const int byWidth = fit(pixels.width(), at100.right);
    const int byHeight = fit(pixels.height(), at100.bottom);
    // With both flags the smaller scale is taken, so the whole area fits in both directions.
    if (fitWidth && fitHeight) return std::min(byWidth, byHeight);
    if (fitHeight) return byHeight;
    if (fitWidth) return byWidth;
    return 100;
}

TDrawObject* TDrawSite::objectAt(QPoint logical) const {
    // paintSurface paints drawObjects in order, so the last ones lie in front and are tested first
    // here.
    for (TDrawObject* object : drawObjects() | std::views::reverse)
        if (object->isVisible() && object->hitTest(logical)) return object;
    return nullptr;
}

std::vector<TDrawObject*> TDrawSite::collectObjects(bool selectedOnly) const {
    std::vector<TDrawObject*> found;
    for (TDrawObject* object : drawObjects() | std::views::reverse)
        if (!selectedOnly || object->isSelected()) found.push_back(object);
    return found;
}

void TDrawSite::selectAll(bool select) {
    // Selecting touches every object; deselecting needs to visit only those that are selected.
    for (TDrawObject* object : collectObjects(!select)) object->setSelected(select);
}

void TDrawSite::selectInRect(const QRect& pixels) {
    for (TDrawObject* object : collectObjects(false))
        if (object->isVisible() && pixels.contains(object->controlBounds())) object->setSelected(true);
}

void TDrawSite::refreshHandles() {
    // Nothing is rebuilt unless handles were marked dirty, nor while a drag is started; the
    // release and cancel paths mark them dirty and call this again.
    if (!handlesDirty_ || ghosts_.isStarted()) return;
    // The old pivots' rectangles, grown by a pixel on each side, are repainted to erase them.
    for (const TPivot& pivot : pivots_) update(pivot.pixelRect(logToPixel(pivot.position)).adjusted(-1, -1, 1, 1));
    pivots_.clear();
    const std::vector<TDrawObject*> selected = collectObjects(true);
    // Each selected object is asked for its handles, front to back; designers add them through
    // addPivot.
    for (TDrawObject* object : selected) showHandles(*object);
    // With several objects selected every pivot shows the arrow cursor, matching pressObject,
    // which turns any handle press into a move when more than one object is selected.
    if (selected.size() > 1)
        for (TPivot& pivot : pivots_) pivot.cursor = Qt::ArrowCursor;
    handlesDirty_ = false;
}

bool TDrawSite::hideHandles() {
    // Marked dirty even when no pivots were shown, so the next refresh rebuilds them.
    handlesDirty_ = true;
    if (pivots_.empty()) return false;
    for (const TPivot& pivot : pivots_) update(pivot.pixelRect(logToPixel(pivot.position)).adjusted(-1, -1, 1, 1));
    pivots_.clear();
    return true;
}

void TDrawSite::addPivot(TPivot pivot) {
    update(pivot.pixelRect(logToPixel(pivot.position)).adjusted(-1, -1, 1, 1));
    pivots_.push_back(std::move(pivot));
}

const TPivot* TDrawSite::pivotAt(QPoint pixel) const {
    // Searched in reverse, so where pivots overlap the last one added wins; pixel rectangles
    // follow the current mapping each time.
    for (const TPivot& pivot : pivots_ | std::views::reverse)
        if (pivot.pixelRect(logToPixel(pivot.position)).contains(pixel)) return &pivot;
    return nullptr;
}

void TDrawSite::setGridGuide(TGrid* grid, TGuide* guide) {
    grid_ = grid;
    guide_ = guide;
    invalidateObjects();
}

SnapFunction TDrawSite::gridGuideSnap() const {
    return [this](QPoint point) {
        SnapOffset offset;
        if (guide_) {
            // Ten pixels expressed in logical units at the current scale: if 10 pixels map to 25
            // units, guides within 25 units pull the point.
            const int tolerance = std::abs(pixelToLog(QPoint(10, 0)).x() - pixelToLog(QPoint(0, 0)).x());
            offset = guideSnapOffset(*guide_, point, tolerance);
        }
        // The grid's offset is weighed against the guide's through closerOffset; the lambda
        // captures the site, so the function must not outlive it.
        if (grid_) offset = closerOffset(offset, gridSnapOffset(*grid_, point));
        return offset;
    };
}

SnapOffset TDrawSite::snap(std::span<const QPoint> points, Qt::KeyboardModifiers modifiers) const {
    // Holding Alt gives an empty offset, so the points stay where they are.
    if (modifiers & Qt::AltModifier) return {};
    return snapOffset(snapFunction, points);
}

void TDrawSite::setModified(bool modified) {
    const bool was = isModified();
    // Only on the change from unmodified to modified are the shown objects not yet in known_
    // recorded as the ones present when the flag went up.
    if (modified && !was) {
        madeModifiedBy_.clear();
        for (const TDrawObject* object : drawObjects())
            if (std::ranges::find(known_, object) == known_.end()) madeModifiedBy_.push_back(object);
    }
    ObjectSite::setModified(modified);
    if (modified) invalidateObjects();
    // The hook fires only when the flag actually changes.
    if (was != modified && onModifyChanged) onModifyChanged();
}

bool TDrawSite::wasModifiedBeforeAdding(const TDrawObject& object) const {
    // An object recorded in madeModifiedBy_ gives false; one already listened to when the flag
    // went up gives true, as does any object that arrived later.
    return isModified() && std::ranges::find(madeModifiedBy_, &object) == madeModifiedBy_.end();
}

void TDrawSite::clearGhosts() {
    if (!ghosts_.isEmpty() || ghosts_.isStarted()) ghosts_.clear();
}

void TDrawSite::setSiteCursor(Qt::CursorShape shape) {
    siteCursor_ = shape;
    setCursor(shape);
}

QPoint TDrawSite::visibleCentre() const {
    const QRect visible = visibleRegion().boundingRect();
    // With nothing of the widget visible, the base class's centre is used.
    if (visible.isEmpty()) return ObjectSite::visibleCentre();
    return pixelToLog(visible.center());
}

void TDrawSite::invalidateObjects() {
    layerDirty_ = true;
    update();
}

void TDrawSite::orderChanged() {
    // known_ is rebuilt from the current objects, and each of them is listened to.
    known_.clear();
    for (TDrawObject* object : drawObjects()) {
        objectListener_.listenTo(object->changeNotify());
        known_.push_back(object);
    }
    handlesDirty_ = true;
    invalidateObjects();
    // Handles are rebuilt on a zero timer rather than here; while a drag is started the release or
    // cancel path rebuilds them.
    if (!ghosts_.isStarted()) QTimer::singleShot(0, this, [this] { refreshHandles(); });
}

void TDrawSite::objectNotified(const void* sender, const Guid& message) {
    // Senders that are no longer among the shown objects are ignored.
    const auto shown = std::ranges::find(drawObjects(), sender);
    if (shown == drawObjects().end()) return;
    TDrawObject* object = *shown;
    if (message == msgChanged) {
        object->updateControlBounds();
        invalidateObjects();
        // Only a selected object's change moves its handles, and it may change the selection
        // bounds, hence the signal.
        if (object->isSelected()) {
            handlesDirty_ = true;
            refreshHandles();
            emit selectionChanged();
        }
    } else if (message == msgSelectionChanged || message == msgMovableChanged) {
        handlesDirty_ = true;
        refreshHandles();
        emit selectionChanged();
    }
}

// Painting.

void TDrawSite::paintSurface(QPainter& painter, const QRect& pixels, std::vector<std::exception_ptr>& failures) {
    // Order of painting: background colour, onPaint, grid, objects, guides, onPaintAfter, border;
    // later layers cover earlier ones.
    if (color_.rgba() != kTransparentColor) painter.fillRect(pixels, color_);
    const auto inLogicalUnits = [&](const std::function<void(QPainter&)>& paint) {
        if (!paint) return;
        painter.save();
        // prepareCanvas switches the painter to logical units; save and restore keep the pixel
        // mapping for what follows.
        scaler().prepareCanvas(painter, resolution().y);
        paint(painter);
        painter.restore();
    };
    inLogicalUnits(onPaint);
    if (grid_) {
        painter.save();
        scaler().prepareCanvas(painter, resolution().y);
        paintGrid(painter, *grid_, logicalArea());
        painter.restore();
    }
    for (TDrawObject* object : drawObjects()) {
        // Objects whose pixel bounds, grown by one pixel, miss the rectangle being painted are
        // skipped.
        if (!object->isVisible() || !object->controlBounds().adjusted(-1, -1, 1, 1).intersects(pixels)) continue;
        // Failures are collected rather than thrown, so the remaining objects still paint and the
        // painter on the layer ends normally.
        if (std::exception_ptr failure = object->paintOnSite(painter)) failures.push_back(failure);
    }
    if (guide_) {
        painter.save();
        scaler().prepareCanvas(painter, resolution().y);
        paintGuides(painter, *guide_, logicalArea());
        painter.restore();
    }
    inLogicalUnits(onPaintAfter);
    if (border_) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        const QRect area = logToPixelRect(logicalArea());
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

void TDrawSite::paintLayer(const QRect& pixels) {
    const qreal ratio = devicePixelRatioF();
    // The image is reallocated only when the pixel size times the device ratio changes: 400 by 300
    // at ratio 2 gives an 800 by 600 image.
    if (layer_.size() != pixels.size() * ratio) {
        layer_ = QImage(pixels.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer_.setDevicePixelRatio(ratio);
    }
    // The window colour fills anything the surface leaves unpainted, such as a transparent
    // background.
    layer_.fill(palette().color(QPalette::Window));
    layerRect_ = pixels;
    std::vector<std::exception_ptr> failures;
    {
        QPainter painter(&layer_);
        // The offset as a view mapping: the scaler's canvas keeps the view's origin, while a
        // world translation would be scaled with the logical units.
        painter.setWindow(pixels);
        painter.setViewport(QRect(QPoint(0, 0), pixels.size()));
        paintSurface(painter, pixels, failures);
    }
    layerDirty_ = false;
    // Failures are reported only after the painter on the layer has ended and the layer is marked
    // clean.
    reportFailures(std::move(failures));
}

void TDrawSite::reportFailures(std::vector<std::exception_ptr> failures) {
    for (std::exception_ptr failure : failures) {
        if (onPaintFailure)
            onPaintFailure(failure);
        else
            QTimer::singleShot(0, this, [failure] { std::rethrow_exception(failure); });
    }
}

void TDrawSite::paintEvent(QPaintEvent*) {
    // The layer holds what is visible (inside a scroll area, only that part of the widget).
    QRect visible = visibleRegion().boundingRect();
    if (visible.isEmpty()) visible = rect();
    if (visible.isEmpty()) return;
    // The layer is repainted when it is dirty or when the visible part has moved beyond what it
    // holds; otherwise the cached image is simply drawn again.
    if (layerDirty_ || !layerRect_.contains(visible)) paintLayer(visible);
    QPainter painter(this);
    painter.drawImage(layerRect_.topLeft(), layer_);
    // Pivots are painted over the layer at their current pixel positions, not cached.
    for (const TPivot& pivot : pivots_) pivot.paint(painter, logToPixel(pivot.position));
    if (guideDrag_) {
        // The one position fills both coordinates; only x is read for a vertical guide and only y
        // for a horizontal one.
        const QPoint at = logToPixel({guideDrag_->position, guideDrag_->position});
        painter.setPen(QPen(QColor(0, 0, 255), 0));
        if (guideDrag_->vertical)
            painter.drawLine(at.x(), 0, at.x(), height());
        else
            painter.drawLine(0, at.y(), width(), at.y());
    }
    // Ghosts are painted only while they run on this site.
    if (ghosts_.site() == this) ghosts_.paint(painter);
}

void TDrawSite::drawTo(QPainter& painter, QPoint origin, int scale) {
    // A copy of the scaler carries the requested scale, so the site's own scaler is unchanged.
    TScaler at;
    at.assign(scaler());
    at.setScale(scale);
    painter.save();
    try {
        painter.translate(origin);
        at.prepareCanvas(painter);
        if (onPaint) onPaint(painter);
        int index = 0;
        for (TDrawObject* object : drawObjects()) {
            if (object->isVisible()) object->paintTo(painter);
            // The progress index counts every object from zero, visible or not.
            if (onDrawToProgress) onDrawToProgress(index);
            ++index;
        }
        if (onPaintAfter) onPaintAfter(painter);
    } catch (...) {
        // The painter is restored before rethrowing, so its save and restore stay paired.
        painter.restore();
        throw;
    }
    painter.restore();
}

// The pointer and the keys.

void TDrawSite::startGhosts(QPoint logical, Qt::KeyboardModifiers modifiers) {
    hideHandles();
    // The hook is set on every start, so each drag reports its clearing through onClearGhost.
    ghosts_.onClear = [this] {
        if (onClearGhost) onClearGhost();
    };
    ghosts_.start(*this, logicalArea(), logical, modifiers);
}

void TDrawSite::pressObject(TDrawObject& object, int handle, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    if (object.isSelected()) {
        // Shift on an already selected object defers its deselection to the release, which drops
        // it only if nothing moved.
        if (shift) deselectOnClick_ = true;
    } else {
        // A press without Shift on an unselected object replaces the selection.
        if (!shift) deselectAll();
        object.setSelected(true);
    }
    clicked_ = std::make_unique<WatchedObject>(&object);
    // Ghosts already in the list take precedence and no designer drags are begun.
    if (!ghosts_.isEmpty()) return;
    const std::vector<TDrawObject*> selected = collectObjects(true);
    for (TDrawObject* each : selected)
        if (each->movable()) beginDrag(*each, selected.size() == 1 ? handle : handle::move);
}

void TDrawSite::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // Presses during a started drag are ignored.
    if (ghosts_.isStarted()) return;
    const QPoint pixel = event->position().toPoint();
    const QPoint logical = pixelToLog(pixel);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    deselectOnClick_ = false;
    if (ghosts_.isEmpty()) {
        TDrawObject* hit = nullptr;
        int index = handle::move;
        // Pivots are tested before objects, so a handle lying over an object wins.
        if (const TPivot* pivot = pivotAt(pixel)) {
            hit = pivot->owner;
            index = pivot->index;
        } else if (TDrawObject* object = objectAt(logical); object && object->selectable()) {
            hit = object;
        }
        // Buttons other than the left change the selection only and start no drag.
        if (event->button() != Qt::LeftButton) {
            if (!hit) deselectAll();
            else if (!hit->isSelected()) {
                if (!(modifiers & Qt::ShiftModifier)) deselectAll();
                hit->setSelected(true);
            }
            refreshHandles();
            return;
        }
        if (hit) {
            pressObject(*hit, index, modifiers);
        } else {
            // A press on a guide over empty space drags the guide instead of starting a rubber
            // band.
            if (startGuideDragAt(pixel)) return;
            if (!(modifiers & Qt::ShiftModifier)) deselectAll();
            ghosts_.addGhost(std::make_unique<TSelectGhost>());
        }
    } else if (event->button() != Qt::LeftButton) {
        return;
    }
    if (!ghosts_.isEmpty())
        startGhosts(logical, modifiers);
    else
        refreshHandles();
}

void TDrawSite::mouseDoubleClickEvent(QMouseEvent* event) {
    if (ghosts_.isStarted() || event->button() != Qt::LeftButton) return;
    const QPoint logical = pixelToLog(event->position().toPoint());
    // Only label objects are edited by a double click.
    if (auto* object = dynamic_cast<TLabelObject*>(objectAt(logical)); object && object->selectable()) editObject(*object);
}

void TDrawSite::autoScroll(QPoint pixel) {
    QWidget* viewport = parentWidget();
    // Scrolling happens only when the widget's parent is the viewport of a scroll area.
    auto* area = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    if (!area) return;
    const QPoint inView = mapTo(viewport, pixel);
    const QRect view = viewport->rect();
    const auto step = [](QScrollBar* bar, int direction) {
        if (direction != 0) bar->setValue(bar->value() + direction * bar->singleStep());
    };
    // Each move with the pointer outside the viewport scrolls one single step per direction.
    step(area->horizontalScrollBar(), inView.x() < view.left() ? -1 : inView.x() > view.right() ? 1 : 0);
    step(area->verticalScrollBar(), inView.y() < view.top() ? -1 : inView.y() > view.bottom() ? 1 : 0);
}

void TDrawSite::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pixel = event->position().toPoint();
    const QPoint logical = pixelToLog(pixel);
    emit pointerMoved(logical);
    // A guide drag takes every move while it lasts.
    if (guideDrag_) return moveGuide(logical, event->modifiers(), event->globalPosition().toPoint());
    if (ghosts_.site() == this) {
        autoScroll(pixel);
        ghosts_.track(event->modifiers(), logical);
        return;
    }
    updateCursor(pixel);
}

void TDrawSite::updateCursor(QPoint pixel) {
    // Precedence: the site cursor, then a pivot, a guide within two pixels, a selectable object's
    // own cursor, and the arrow.
    if (siteCursor_ != Qt::ArrowCursor) return setCursor(siteCursor_);
    if (const TPivot* pivot = pivotAt(pixel)) return setCursor(pivot->cursor);
    if (guide_) {
        // Two pixels in logical units, at least 1.
        const int tolerance = std::max(1, std::abs(pixelToLog(QPoint(2, 0)).x() - pixelToLog(QPoint(0, 0)).x()));
        if (const int slot = guideAt(*guide_, pixelToLog(pixel), tolerance); slot >= 0)
            return setCursor(guide_->guide(slot).x() != 0 ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    }
    if (TDrawObject* object = objectAt(pixelToLog(pixel)); object && object->selectable()) return setCursor(object->cursor());
    setCursor(Qt::ArrowCursor);
}

void TDrawSite::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (guideDrag_) {
        moveGuide(pixelToLog(event->position().toPoint()), event->modifiers(), event->globalPosition().toPoint());
        return finishGuideDrag(true);
    }
    // Whatever a ghost does, the drag state goes and the handles come back.
    struct Done {
        TDrawSite* site;
        ~Done() {
            site->clicked_.reset();
            site->deselectOnClick_ = false;
            site->handlesDirty_ = true;
            site->refreshHandles();
            site->update();
        }
    } done{this};
    // A Shift click on an already selected object that did not move the ghosts deselects it.
    if (TDrawObject* clicked = clicked_ ? clicked_->get() : nullptr; clicked && !ghosts_.isMoved() && deselectOnClick_)
        clicked->setSelected(false);
    deselectOnClick_ = false;
    if (ghosts_.site() != this) return;
    // The ghosts are tracked to the release point before they finish, so the last move is not
    // lost.
    ghosts_.track(event->modifiers(), pixelToLog(event->position().toPoint()));
    ghosts_.finish();
}

// The keys that change the modifiers arrive before (press) or after (release) the event's
// modifiers show them.
static Qt::KeyboardModifiers modifiersAfter(const QKeyEvent& event, bool pressed) {
    Qt::KeyboardModifiers modifiers = event.modifiers();
    Qt::KeyboardModifier changed = Qt::NoModifier;
    switch (event.key()) {
    case Qt::Key_Shift: changed = Qt::ShiftModifier; break;
    case Qt::Key_Control: changed = Qt::ControlModifier; break;
    case Qt::Key_Alt: changed = Qt::AltModifier; break;
    default: return modifiers;
    }
    // Example: releasing Control while Shift is also held gives Shift alone.
    return pressed ? modifiers | changed : modifiers & ~changed;
}

void TDrawSite::keyPressEvent(QKeyEvent* event) {
    // Escape ends a guide drag without applying it.
    if (guideDrag_ && event->key() == Qt::Key_Escape) return finishGuideDrag(false);
    if (ghosts_.site() != this) return QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape) return cancelDrag();
    // Tracking again at the last point lets ghosts respond to a modifier change without the
    // pointer moving.
    ghosts_.track(modifiersAfter(*event, true), ghosts_.lastPoint());
}

void TDrawSite::keyReleaseEvent(QKeyEvent* event) {
    if (ghosts_.site() != this) return QWidget::keyReleaseEvent(event);
    ghosts_.track(modifiersAfter(*event, false), ghosts_.lastPoint());
}

void TDrawSite::cancelDrag() {
    if (guideDrag_) finishGuideDrag(false);
    if (ghosts_.site() != this) return;
    // Cancelling is left to the ghost list; the site then drops its drag state and rebuilds the
    // handles.
    ghosts_.cancel();
    clicked_.reset();
    deselectOnClick_ = false;
    handlesDirty_ = true;
    refreshHandles();
    update();
}

void TDrawSite::focusOutEvent(QFocusEvent* event) {
    // A drag never outlives focus, window activation or visibility.
    cancelDrag();
    QWidget::focusOutEvent(event);
}

void TDrawSite::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) cancelDrag();
    QWidget::changeEvent(event);
}

void TDrawSite::hideEvent(QHideEvent* event) {
    cancelDrag();
    QWidget::hideEvent(event);
}

// Guides.

bool TDrawSite::startGuideDragAt(QPoint pixel) {
    if (!guide_) return false;
    const int tolerance = std::max(1, std::abs(pixelToLog(QPoint(2, 0)).x() - pixelToLog(QPoint(0, 0)).x()));
    const int slot = guideAt(*guide_, pixelToLog(pixel), tolerance);
    // A guide stored with a non-zero x is vertical, matching how finishGuideDrag stores positions.
    return slot >= 0 && beginGuideDrag(slot, guide_->guide(slot).x() != 0);
}

bool TDrawSite::beginGuideDrag(int slot, bool vertical) {
    if (!guide_ || slot < 0 || slot >= guide_->count() || ghosts_.isStarted()) return false;
    // Leftover ghosts are cleared, since a guide drag and ghosts never run together.
    clearGhosts();
    const QPoint at = guide_->guide(slot);
    guideDrag_ = GuideDrag{slot, vertical, vertical ? at.x() : at.y()};
    // The hint label is created once, parented to the site, and reused on later drags.
    if (!guideHint_) {
        auto* hint = new QLabel(this, Qt::ToolTip);
        hint->setMargin(2);
        guideHint_ = hint;
    }
    // The grab sends moves and the release here even when the pointer leaves the widget.
    grabMouse();
    update();
    return true;
}

QString TDrawSite::guideHint() const {
    if (!guideDrag_) return {};
    const int v = guideDrag_->position;
    const int extent = guideDrag_->vertical ? logWidth() : logHeight();
    // A guide on the edge (0 included, which also marks an empty slot) is removed.
    if (v <= 0 || v >= extent) return QStringLiteral("ｶﾞｲﾄﾞ削除");
    const QString format = guideDrag_->vertical ? QStringLiteral("左から%1 右から%2") : QStringLiteral("上から%1 下から%2");
    // Both distances are formatted by millimetreText.
    return format.arg(millimetreText(v), millimetreText(extent - v));
}

void TDrawSite::moveGuide(QPoint logical, Qt::KeyboardModifiers modifiers, QPoint globalPosition) {
    int v = guideDrag_->vertical ? logical.x() : logical.y();
    // Without Shift the position rounds to the nearest 10 units: 47 gives 50, 44 gives 40, and -6
    // gives -10.
    if (!(modifiers & Qt::ShiftModifier)) v = int(std::floor((v + 5) / 10.0)) * 10;
    if (v != guideDrag_->position) {
        guideDrag_->position = v;
        update();
    }
    auto* hint = static_cast<QLabel*>(guideHint_);
    hint->setText(guideHint());
    hint->adjustSize();
    // The hint is centred horizontally on the pointer, 8 pixels above it.
    hint->move(globalPosition - QPoint(hint->width() / 2, hint->height() + 8));
    hint->show();
}

void TDrawSite::finishGuideDrag(bool apply) {
    // The drag is copied before the optional is reset, since the values are still needed below.
    const GuideDrag drag = *guideDrag_;
    guideDrag_.reset();
    releaseMouse();
    if (guideHint_) guideHint_->hide();
    if (apply && guide_) {
        // The position goes into x for a vertical guide and into y for a horizontal one.
        guide_->setGuide(drag.slot, drag.vertical ? QPoint(drag.position, 0) : QPoint(0, drag.position));
        guide_->setEnabled(true);
        removeGuidesOutside(*guide_, logicalArea());
        // Visibility follows whatever enabled state remains after removeGuidesOutside.
        guide_->setVisible(guide_->enabled());
    }
    invalidateObjects();
}

}  // namespace poremi
