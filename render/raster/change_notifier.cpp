/*
 * Keeps a list of listeners and calls them on change. Calls are held back while update brackets
 * are open, and a change made during a notification is not announced again.
 */
#include "render/raster/change_notifier.h"

#include <algorithm>

namespace poremi {

int ChangeNotifier::addListener(Listener listener)
{
    listeners_.push_back({nextHandle_, std::move(listener)});
    return nextHandle_++;
}

void ChangeNotifier::removeListener(int handle)
{
    std::erase_if(listeners_, [handle](const Entry& e) { return e.handle == handle; });
}

void ChangeNotifier::endUpdate()
{
    // Only the outermost endUpdate sends the held notification; an unmatched endUpdate at depth 0
    // does nothing.
    if (updating_ > 0 && --updating_ == 0 && pending_) {
        pending_ = false;
        changed();
    }
}

void ChangeNotifier::changed()
{
    if (updating_ > 0) {
        pending_ = true;
        return;
    }
    if (notifying_)
        return;
    notifying_ = true;
    // A listener may destroy this notifier; the flag is reset only while it lives.
    struct Reset {
        ChangeNotifier* self;
        std::weak_ptr<const void> alive;
        ~Reset()
        {
            if (!alive.expired())
                self->notifying_ = false;
        }
    } reset{this, alive_};
    // Listeners run from a copy, so a listener that adds or removes listeners does not disturb the
    // loop.
    const auto snapshot = listeners_;
    for (const Entry& entry : snapshot)
        entry.listener();
}

}  // namespace poremi
