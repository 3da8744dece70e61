/*
 * Turns mouse, key and focus events on the menu sheet into choosing a face and dragging the chosen
 * face's label onto another, and reports both through signals. faces_ holds the added faces in
 * insertion order, and every index in pressed_, target_ or a signal is a position in it. A left
 * press on a face sets pressed_. Moves with the button held set target_ and mark it Copy, or Move
 * with Shift. A release emits labelDropped only when both were set, while Esc, the context menu,
 * focus loss and clearSheet end the drag through cancelLabelDrag.
 */
#include "app/screens/menu_sheet_site.h"

#include "app/screens/face_site.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

namespace poremi {

MenuSheetSite::MenuSheetSite(EditorContext& editor, QWidget* parent) : TDrawSite(editor, parent) {
    scaler().setUnitDpi(254);
}

void MenuSheetSite::clearSheet() {
    // The drag is cancelled while faces_ still holds its faces, because cancelLabelDrag clears the
    // mark through a faces_ index.
    cancelLabelDrag();
    hideHandles();
    // faces_ is emptied before freeSiteObjects frees the objects, so no freed face stays listed.
    faces_.clear();
    freeSiteObjects(*this);
}

void MenuSheetSite::addFace(TLOFaceForSheet* face) {
    face->setSingleSelection(true);
    insertComponent(face);
    // The face is both a component and a drawn object of the site; its index is its position in
    // faces_, so later faces get larger indices.
    addDrawObject(*face);
    faces_.push_back(face);
}

int MenuSheetSite::faceAt(QPoint pixel) const {
    // The pixel is converted to logical coordinates once and faces are tried in insertion order,
    // so the earliest added face wins where faces overlap.
    const QPoint logical = pixelToLog(pixel);
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i]->hitTest(logical)) return int(i);
    return -1;
}

void MenuSheetSite::chooseFace(int index) {
    // Every face is told its state, so choosing one unchooses the rest; −1 or an index past the
    // end unchooses all.
    for (std::size_t i = 0; i < faces_.size(); ++i) faces_[i]->setFaceSelected(int(i) == index);
}

int MenuSheetSite::chosenFace() const {
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i]->isFaceSelected()) return int(i);
    return -1;
}

void MenuSheetSite::cancelLabelDrag() {
    // The bounds check lets this run with no target or after faces_ changed; only the target ever
    // carries a mark, so clearing it is enough.
    if (target_ >= 0 && target_ < int(faces_.size())) faces_[std::size_t(target_)]->setDragMark(TLOFaceForSheet::DragMark::None);
    pressed_ = -1;
    target_ = -1;
}

void MenuSheetSite::markTarget(bool shift) {
    // With no target this does nothing, so key events may call it at any time during a drag.
    if (target_ < 0) return;
    faces_[std::size_t(target_)]->setDragMark(shift ? TLOFaceForSheet::DragMark::Move : TLOFaceForSheet::DragMark::Copy);
}

void MenuSheetSite::mousePressEvent(QMouseEvent* event) {
    // Focus is taken first so Shift and Esc reach keyPressEvent during a drag that may start here.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    // Any left press drops earlier drag state, even one that lands on no face.
    cancelLabelDrag();
    const int face = faceAt(event->position().toPoint());
    // A press beside every face keeps the chosen face: the current label stays.
    if (face < 0) return;
    chooseFace(face);
    pressed_ = face;
    emit faceChosen(face);
}

void MenuSheetSite::mouseMoveEvent(QMouseEvent* event) {
    // The logical pointer position is reported on every move, drag or not.
    emit pointerMoved(pixelToLog(event->position().toPoint()));
    // Only a left-button drag that began on a face can pick a target.
    if (pressed_ < 0 || !(event->buttons() & Qt::LeftButton)) return;
    const int face = faceAt(event->position().toPoint());
    // Nothing changes over the current target or over the pressed face, which never becomes a
    // target; over the pressed face an earlier target stays marked.
    if (face == target_ || face == pressed_) return;
    // The old target loses its mark before the new one, possibly −1 when off every face, is stored
    // and marked.
    if (target_ >= 0) faces_[std::size_t(target_)]->setDragMark(TLOFaceForSheet::DragMark::None);
    target_ = face;
    markTarget(event->modifiers() & Qt::ShiftModifier);
}

void MenuSheetSite::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The drag state is read before cancelLabelDrag resets it.
    const bool dragged = pressed_ >= 0 && target_ >= 0;
    cancelLabelDrag();
    // The index is the face under the release point, which may be −1, and Shift at release decides
    // move.
    if (dragged) emit labelDropped(faceAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void MenuSheetSite::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (const int face = faceAt(event->position().toPoint()); face >= 0) emit faceDoubleClicked(face);
}

// The Shift key arrives before (press) or after (release) the event's modifiers show it.
void MenuSheetSite::keyPressEvent(QKeyEvent* event) {
    // Without a pressed face the keys go to the base site unchanged.
    if (pressed_ < 0) return TDrawSite::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape) return cancelLabelDrag();
    // A Shift press counts as Shift even though the modifiers do not show it yet.
    markTarget(event->key() == Qt::Key_Shift || (event->modifiers() & Qt::ShiftModifier));
}

void MenuSheetSite::keyReleaseEvent(QKeyEvent* event) {
    if (pressed_ < 0) return TDrawSite::keyReleaseEvent(event);
    // Releasing Shift clears the move mark although the modifiers still show Shift; releasing any
    // other key keeps the current Shift state.
    markTarget(event->key() != Qt::Key_Shift && (event->modifiers() & Qt::ShiftModifier));
}

void MenuSheetSite::contextMenuEvent(QContextMenuEvent* event) {
    cancelLabelDrag();
    // The face is looked up at the widget point, while the menu is placed at the global point.
    emit faceMenuRequested(event->globalPos(), faceAt(event->pos()));
}

void MenuSheetSite::focusOutEvent(QFocusEvent* event) {
    // Without focus the Shift and Esc keys no longer reach this site, so the drag ends before the
    // base handles the focus loss.
    cancelLabelDrag();
    TDrawSite::focusOutEvent(event);
}

}  // namespace poremi
