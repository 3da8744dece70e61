/*
 * Provides undo actions for draw objects on a site. WatchedObject and WatchedSite drop their
 * pointers to null when the target broadcasts msgDestroying, so undo and redo on an object or site
 * that is gone do nothing; WatchedObject also records msgChanged. TDOChangeAction snapshots an
 * object when it is built and reaches the history only through commit. TDOAddDelAction moves an
 * object between its site and its own ownership, restoring the recorded layer order.
 * TDOLayerAction records the order before and, at commit, the order and selection after.
 */
#include "document/model/object_actions.h"

#include "document/model/draw_object.h"
#include "document/model/object_site.h"


namespace poremi {

WatchedObject::WatchedObject(TDrawObject* object)
    : object_(object), listener_([this](MessageSender, const Guid& message) {
          if (message == msgDestroying)
              object_ = nullptr;
          else if (message == msgChanged)
              changed_ = true;
      }) {
    if (object_) listener_.listenTo(object_->changeNotify());
}

WatchedSite::WatchedSite(ObjectSite* site)
    : site_(site), listener_([this](MessageSender, const Guid& message) {
          if (message == msgDestroying) site_ = nullptr;
      }) {
    if (site_) listener_.listenTo(site_->lifetime());
}

TDOChangeAction::TDOChangeAction(TDrawObject& object, const QString& caption)
    : TActionBase(caption), object_(&object), before_(TDrawObject::clone(object)), after_(TDrawObject::clone(object)) {}

TDOChangeAction::~TDOChangeAction() = default;

void TDOChangeAction::commit(std::unique_ptr<TDOChangeAction> action, TActionList& history) {
    TDrawObject* object = action->object_.get();
    // No history entry is made when the object is gone, off its site, or neither changed nor
    // marked.
    if (!object || !object->site() || !(action->object_.changed() || action->marked_)) return;
    // The after snapshot is taken at commit, so everything done since construction is redone as
    // one step.
    action->after_->assign(*object);
    history.addAction(std::move(action));
}

void TDOChangeAction::undo() {
    if (TDrawObject* object = object_.get()) {
        object->assign(*before_);
        object->setSelected(true);
    }
}

void TDOChangeAction::redo() {
    if (TDrawObject* object = object_.get()) {
        object->assign(*after_);
        object->setSelected(true);
    }
}

SiteOrder::SiteOrder(ObjectSite* site) {
    if (!site) return;
    const auto& objects = site->drawObjects();
    // Stored in reverse, so when restore sends each object to the back in turn, the site's first
    // object ends backmost in its layer and the last one frontmost.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object)
        objects_.push_back(std::make_unique<WatchedObject>(*object));
}

void SiteOrder::restore() const {
    for (const auto& watched : objects_)
        if (TDrawObject* object = watched->get()) object->sendToBackInLayer();
}

TDOAddDelAction::TDOAddDelAction(TDrawObject& object, const QString& caption)
    : TActionBase(caption), site_(object.site()), order_(object.site()), object_(&object) {}

TDOAddDelAction::~TDOAddDelAction() = default;

void TDOAddDelAction::takeOff() {
    TDrawObject* object = object_.get();
    ObjectSite* site = site_.get();
    // A filled owned_ means the object is already off, so a second takeOff does nothing.
    if (!object || !site || owned_) return;
    object->changed();
    site->removeDrawObject(*object);
    // Removed from its component owner as well, so that owned_ becomes its only owner.
    if (object->owner()) object->owner()->removeComponent(object);
    owned_.reset(object);  // only once it is off the site
}

void TDOAddDelAction::putBack() {
    ObjectSite* site = site_.get();
    if (!owned_ || !site) return;
    // Released before insertComponent so the site alone owns the object again.
    TDrawObject* object = owned_.release();
    site->insertComponent(object);
    site->addDrawObject(*object);
    object->setSelected(true);
    // The order is restored after the object is back, so it regains its place among the others.
    order_.restore();
}

TDOLayerAction::TDOLayerAction(ObjectSite& site, const QString& caption)
    : TActionBase(caption), site_(&site), before_(&site) {}

void TDOLayerAction::commit(std::unique_ptr<TDOLayerAction> action, TActionList& history) {
    ObjectSite* site = action->site_.get();
    if (!site) return;
    // The after order is taken at commit; until then redo does nothing.
    action->after_ = std::make_unique<SiteOrder>(site);
    for (TDrawObject* selected : site->selection())
        action->selectedAfter_.push_back(std::make_unique<WatchedObject>(selected));
    history.addAction(std::move(action));
}

void TDOLayerAction::undo() {
    if (!site_.get()) return;
    before_.restore();
    selectAfter();
}

void TDOLayerAction::redo() {
    if (!site_.get() || !after_) return;
    after_->restore();
    selectAfter();
}

void TDOLayerAction::selectAfter() const {
    for (const auto& watched : selectedAfter_)
        if (TDrawObject* object = watched->get()) object->setSelected(true);
}

}  // namespace poremi
