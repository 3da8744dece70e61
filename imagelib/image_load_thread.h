#pragma once
// The background loader of a picture browser: one worker thread that loads the pictures the
// interface asks for, newest request first. Requests and results are two queues, each behind
// its own lock; no code holds both. The worker loads from a cached pack through loadImage,
// bypassing the pack's cache (which belongs to the interface thread), from any other pack
// through getImageSafe. A picture that fails to load arrives as the error picture.
//
// The loader stops when its pack announces its destruction, or when it is stopped or
// destroyed itself; a load in progress is finished first, pending requests are dropped.

#include "document/model/change_channel.h"
#include "imagelib/image_pack.h"
#include "render/raster/picture_ex.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QObject;

namespace poremi {

class TCachedImagePack;

class TImageLoadThread {
public:
    // With a receiver, onResult runs on the receiver's thread after each result is queued
    // (the receiver must outlive the loader).
    explicit TImageLoadThread(TImagePack& pack, QObject* receiver = nullptr, std::function<void()> onResult = {});
    ~TImageLoadThread();
    TImageLoadThread(const TImageLoadThread&) = delete;
    TImageLoadThread& operator=(const TImageLoadThread&) = delete;

    // Queues index unless it is queued already.
    void request(int index);
    // The oldest result into picture; its index, or -1 when there is none.
    int takeResult(TPicture& picture);
    // Drops the queued requests, waits until the worker is idle, then drops the results.
    void reset();
    // Finishes the load in progress and ends the worker; requests are dropped.
    void stop();
    bool isStopped() const;
    // Requests not yet taken by the worker.
    int pendingRequests() const;

private:
    struct Item {
        std::unique_ptr<TPictureEx> picture;
        int index;
    };
    void run();
    void load(Item& item);
    void deliver(Item item);

    TImagePack& pack_;
    TCachedImagePack* const cachedPack_;  // the pack, when it has a cache to bypass
    QObject* const receiver_;
    std::function<void()> onResult_;
    TListener packWatch_;

    mutable std::mutex requestLock_;  // requests_, idle_, terminated_
    std::condition_variable requestChanged_;
    std::deque<Item> requests_;
    bool idle_ = false;
    bool terminated_ = false;

    mutable std::mutex resultLock_;  // results_
    std::deque<Item> results_;

    std::thread worker_;
};

}  // namespace poremi
