/*
 * Runs one worker thread behind two queues. request pushes onto requests_ and wakes the worker;
 * run takes the newest entry, loads it outside any lock, and deliver appends it to results_ before
 * posting onResult_ to the receiver. The idle_ flag, kept under requestLock_, is how reset learns
 * that no load from dropped requests can still arrive. stop sets terminated_ under that same lock,
 * so request, run and reset all see it.
 */
#include "imagelib/image_load_thread.h"

#include "imagelib/cached_image_pack.h"

#include <QtCore/QObject>

#include <algorithm>

namespace poremi {

// worker_ is declared last and started last, so run never sees a member that is not yet built;
// cachedPack_ is null for a pack without a cache.
TImageLoadThread::TImageLoadThread(TImagePack& pack, QObject* receiver, std::function<void()> onResult)
    : pack_(pack),
      cachedPack_(dynamic_cast<TCachedImagePack*>(&pack)),
      receiver_(receiver),
      onResult_(std::move(onResult)),
      packWatch_([this](MessageSender, const Guid& message) {
          if (message == msgImagePackDestroying)
              stop();
      })
{
    // Text is laid out on the interface thread only.
    prepareErrorPicture();
    packWatch_.listenTo(pack.broadcaster());
    worker_ = std::thread([this] { run(); });
}

TImageLoadThread::~TImageLoadThread()
{
    stop();
}

void TImageLoadThread::request(int index)
{
    {
        std::lock_guard lock(requestLock_);
        if (terminated_)
            return;
        // A duplicate of a pending index is dropped, but an index the worker has already taken may
        // be queued again.
        if (std::any_of(requests_.begin(), requests_.end(), [index](const Item& i) { return i.index == index; }))
            return;
        requests_.push_back({std::make_unique<TPictureEx>(), index});
    }
    requestChanged_.notify_all();
}

int TImageLoadThread::takeResult(TPicture& picture)
{
    Item result;
    {
        std::lock_guard lock(resultLock_);
        if (results_.empty())
            return -1;
        result = std::move(results_.front());
        results_.pop_front();
    }
    // The copy is made after the lock is released, so the worker's deliver is not held up.
    picture.assign(*result.picture);
    return result.index;
}

void TImageLoadThread::reset()
{
    {
        std::unique_lock lock(requestLock_);
        requests_.clear();
        // The worker sets idle_ only with an empty queue and after delivering its current load, so
        // the results cleared below include any from the dropped requests.
        requestChanged_.wait(lock, [this] { return idle_ || terminated_; });
    }
    std::lock_guard lock(resultLock_);
    results_.clear();
}

void TImageLoadThread::stop()
{
    {
        std::lock_guard lock(requestLock_);
        terminated_ = true;
        requests_.clear();
    }
    requestChanged_.notify_all();
    // A call from the worker thread skips the join, because a thread cannot join itself.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id())
        worker_.join();
}

bool TImageLoadThread::isStopped() const
{
    std::lock_guard lock(requestLock_);
    return terminated_;
}

int TImageLoadThread::pendingRequests() const
{
    std::lock_guard lock(requestLock_);
    return int(requests_.size());
}

void TImageLoadThread::run()
{
    for (;;) {
        Item item;
        {
            std::unique_lock lock(requestLock_);
            if (requests_.empty() && !terminated_) {
                idle_ = true;
                requestChanged_.notify_all();
                requestChanged_.wait(lock, [this] { return !requests_.empty() || terminated_; });
                idle_ = false;
            }
            if (terminated_)
                break;
            // The newest request first: what the user scrolled to last.
            item = std::move(requests_.back());
            requests_.pop_back();
        }
        load(item);
        deliver(std::move(item));
    }
    // idle_ is set on exit as well, so a reset waiting at that moment wakes.
    std::lock_guard lock(requestLock_);
    idle_ = true;
    requestChanged_.notify_all();
}

void TImageLoadThread::load(Item& item)
{
    if (!cachedPack_) {
        pack_.getImageSafe(*item.picture, item.index);
        return;
    }
    try {
        cachedPack_->loadImage(*item.picture, item.index);
    } catch (const std::exception&) {
        setErrorPicture(*item.picture);
    }
}

void TImageLoadThread::deliver(Item item)
{
    {
        std::lock_guard lock(resultLock_);
        results_.push_back(std::move(item));
    }
    if (receiver_ && onResult_)
        QMetaObject::invokeMethod(receiver_, onResult_, Qt::QueuedConnection);
}

}  // namespace poremi
