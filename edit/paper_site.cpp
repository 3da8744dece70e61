/*
 * A draw site that shows a whole sheet. Setting a paper sizes the logical area to it, fits the
 * scale and position into the parent widget, and asks the face maker for one object per face. The
 * site watches its parent's resizes to fit again. A press remembers which face object was hit, and
 * the release reports that face's index for the left button, after the base handling.
 */
#include "edit/paper_site.h"

#include "document/model/draw_object.h"
#include "paper/paper_info.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <algorithm>

namespace poremi {

TPaperSite::TPaperSite(EditorContext& editor, QWidget* parent) : TDrawSite(editor, parent) {
    scaler().setUnitDpi(254);
    // Watching the parent lets eventFilter refit the site whenever the parent is resized.
    if (parent) parent->installEventFilter(this);
}

void TPaperSite::clearFaces() {
    hideHandles();
    for (TDrawObject* face : faces_) delete face;
    faces_.clear();
}

void TPaperSite::setPaper(const TPaperInfo* paper) {
    clearFaces();
    paper_ = paper;
    if (!paper_) {
        setLogSize(0, 0);
        return;
    }
    setLogSize(paper_->width(), paper_->height());
    fitToParent();
    for (int i = 0; i < paper_->getFaceCount(); ++i) {
        // Without a maker, or when it returns none, a null entry is stored, so an index into
        // faces_ stays equal to the face index.
        std::unique_ptr<TDrawObject> face = faceMaker_ ? faceMaker_(*paper_, i, *this) : nullptr;
        TDrawObject* shown = face.release();
        if (shown) {
            insertComponent(shown);
            addDrawObject(*shown);
        }
        faces_.push_back(shown);
    }
    // Putting the face objects on the site does not count as a change: Modified is reset
    // afterwards.
    setModified(false);
    invalidateObjects();
}

void TPaperSite::fitToParent() {
    QWidget* parent = parentWidget();
    if (!parent) return;
    const QSize room = parent->contentsRect().size();
    scaler().setScale(fitScale(room, true, true));
    // Centres the site within the parent's contents. Room 800 wide with a site 600 wide gives an
    // offset of 100; a site larger than the room gets 0 and sits at the contents' top-left.
    move(parent->contentsRect().x() + std::max(0, (room.width() - width()) / 2),
         parent->contentsRect().y() + std::max(0, (room.height() - height()) / 2));
}

bool TPaperSite::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) fitToParent();
    return TDrawSite::eventFilter(watched, event);
}

void TPaperSite::mousePressEvent(QMouseEvent* event) {
    TDrawObject* hit = objectAt(pixelToLog(event->position().toPoint()));
    const auto found = std::ranges::find(faces_, hit);
    // The hit test is needed: faces_ may hold nulls for faces that were left out, and a miss
    // (null) would otherwise match one. The result is -1 for a miss or an object that is not a
    // face.
    pressedFace_ = hit && found != faces_.end() ? int(found - faces_.begin()) : -1;
    // Without multiSelect, Shift is stripped before the base sees the press.
    if (!multiSelect_) event->setModifiers(event->modifiers() & ~Qt::ShiftModifier);
    TDrawSite::mousePressEvent(event);
}

void TPaperSite::mouseReleaseEvent(QMouseEvent* event) {
    const int face = pressedFace_;
    // Cleared before the base call, so a release without a face press reports nothing; the signal
    // follows the base handling.
    pressedFace_ = -1;
    TDrawSite::mouseReleaseEvent(event);
    if (face >= 0 && event->button() == Qt::LeftButton) emit faceClicked(face);
}

}  // namespace poremi
