/*
 * Holds the ghosts of one drag on one draw site and drives them through it. start attaches each
 * ghost to the site and begins it at the press point. track hands each ghost the pointer's offset
 * from that point and the steering keys. finish applies a moved drag inside one history group, and
 * cancel drops the drag. Each phase repaints the union of the ghosts' paint bounds before and
 * after, and clear abandons whatever ghosts remain and fires onClear.
 */
#include "edit/ghost.h"

#include "document/model/editor_context.h"
#include "edit/draw_site.h"
#include "edit/select_ghost.h"

#include <QtGui/QPainter>

namespace poremi {

namespace {

// Runs its function when the scope is left, also by an exception.
template <class F>
struct ScopeExit {
    F f;
    ~ScopeExit() { f(); }
};
template <class F>
ScopeExit(F) -> ScopeExit<F>;

}  // namespace

// Only Shift, Ctrl and Alt are kept, so a change in any other modifier bit is not seen as a change
// by track.
Qt::KeyboardModifiers ghostModifiers(Qt::KeyboardModifiers modifiers) {
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

void TGhostList::addGhost(std::unique_ptr<TGhost> ghost) {
    if (!ghost) return;
    ghosts_.push_back(std::move(ghost));
    hadGhosts_ = true;
}

bool TGhostList::isSelecting() const {
    return ghosts_.size() == 1 && dynamic_cast<const TSelectGhost*>(ghosts_.front().get()) != nullptr;
}

void TGhostList::start(TDrawSite& site, const TRect& area, QPoint point, Qt::KeyboardModifiers modifiers) {
    site_ = &site;
    startPoint_ = point;
    lastPoint_ = point;
    lastModifiers_ = ghostModifiers(modifiers);
    for (const auto& ghost : ghosts_) {
        ghost->attach(site, area);
        ghost->begin(point);
    }
    started_ = true;
    moved_ = false;
    // The 'before' area is empty because nothing was painted before the start; only the new bounds
    // are updated.
    repaint({});
}

void TGhostList::track(Qt::KeyboardModifiers modifiers, QPoint point) {
    modifiers = ghostModifiers(modifiers);
    // Nothing happens before start or during finish. An unchanged point and key set also returns
    // early, so repeated mouse events do no work.
    if (!started_ || finishing_ || (point == lastPoint_ && modifiers == lastModifiers_)) return;
    // The bounds are taken before the ghosts move, so the area they leave is repainted together
    // with the area they enter.
    const QRect before = paintBounds();
    lastPoint_ = point;
    lastModifiers_ = modifiers;
    moved_ = true;
    for (const auto& ghost : ghosts_) ghost->move(modifiers, point - startPoint_);
    repaint(before);
}

void TGhostList::finish() {
    // A call made while finishing returns at once, so a nested finish cannot clear the list under
    // the loop below.
    if (finishing_) return;
    // Runs on every exit after this point, also when a ghost's finish throws: the flag is lowered
    // and clear abandons the ghosts still listed.
    ScopeExit cleared{[this] {
        finishing_ = false;
        clear();
    }};
    if (!started_) return;
    finishing_ = true;
    // Runs while started_ still holds, so the update covers the area the ghosts were painted on.
    repaint({});
    // A press without movement changes nothing and records no history.
    if (!moved_) return;
    TActionList& history = site_->editor().history();
    history.beginGroup();
    // Declared after cleared, so it is destroyed first: the group is closed before clear runs,
    // also on an exception.
    ScopeExit closed{[&history] { history.endGroup(); }};
    // A finished ghost leaves the list, so that only the unfinished ones are abandoned.
    while (!ghosts_.empty()) {
        ghosts_.front()->finish(lastModifiers_);
        ghosts_.erase(ghosts_.begin());
    }
}

void TGhostList::cancel() { clear(); }

void TGhostList::clear() {
    const bool had = hadGhosts_;
    hadGhosts_ = false;
    // Only while started_ holds; afterwards paintBounds would be empty.
    if (started_) repaint({});
    // The list is moved out first, so while the ghosts are abandoned the list already reads as
    // empty and unstarted.
    std::vector<std::unique_ptr<TGhost>> ghosts = std::move(ghosts_);
    ghosts_.clear();
    started_ = false;
    moved_ = false;
    site_ = nullptr;
    for (const auto& ghost : ghosts) ghost->abandon();
    ghosts.clear();
    // Fires only if ghosts were added since the last clear. The callback is moved out and reset
    // before it runs, so it fires once and may install a new onClear.
    if (had && onClear) {
        const auto callback = std::move(onClear);
        onClear = nullptr;
        callback();
    }
}

void TGhostList::paint(QPainter& painter) const {
    if (!started_) return;
    for (const auto& ghost : ghosts_) {
        // save/restore keeps one ghost's pen, brush or transform from reaching the next.
        painter.save();
        ghost->paint(painter);
        painter.restore();
    }
}

QRect TGhostList::paintBounds() const {
    QRect bounds;
    if (started_)
        for (const auto& ghost : ghosts_) bounds |= ghost->paintBounds();
    return bounds;
}

void TGhostList::repaint(const QRect& before) const {
    if (!site_) return;
    const QRect area = before | paintBounds();
    // Widened by 2 pixels on each side; an empty union schedules no update.
    if (!area.isEmpty()) site_->update(area.adjusted(-2, -2, 2, 2));
}

}  // namespace poremi
