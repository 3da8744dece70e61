// The background loader: newest request first, duplicates queued once, failures arriving as
// the error picture, results handed to the interface thread, and clean ends with requests
// still waiting, whether the loader or its pack goes first.

#include "imagelib/custom_image_pack.h"
#include "imagelib/image_load_thread.h"
#include "render/raster/picture_codecs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace poremi {
namespace {

// A pack whose loads wait at a gate the test opens, and that records what it loaded.
class GatedPack {
public:
    // install sets the handlers on any pack, so a pack owned elsewhere can be gated too.
    GatedPack() { install(pack); }
    // The pack reports 100 images. Each load waits at the gate and records its index, even when it
    // fails. Index 99 throws, and every other picture is index+1 pixels wide, so a result's width
    // shows which request it answers.
    void install(TCustomImagePack& target)
    {
        target.OnGetCount = [](TCustomImagePack&, int& count) { count = 100; };
        target.OnGetImage = [this](TCustomImagePack&, TPictureEx& picture, int index) {
            {
                std::unique_lock lock(mutex_);
                // waiting_ is raised and announced before the wait, so awaitLoadAtGate can tell
                // that the loader thread is inside a load.
                waiting_ = true;
                changed_.notify_all();
                // Once open, the gate stays open and every later load passes straight through.
                changed_.wait(lock, [this] { return open_; });
                waiting_ = false;
                loaded_.push_back(index);
            }
            if (index == 99)
                throw PictureDecodeError();
            picture.setGraphic(EncodedGraphic::pngFromImage(QImage(index + 1, 1, QImage::Format_RGB888)));
        };
    }
    // Blocks until a load waits at the closed gate.
    void awaitLoadAtGate()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return waiting_; });
    }
    void open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    std::vector<int> loaded()
    {
        std::lock_guard lock(mutex_);
        return loaded_;
    }

    TCustomImagePack pack;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool waiting_ = false;
    std::vector<int> loaded_;
};

// Takes results until count arrived (or five seconds passed), processing events meanwhile.
std::vector<int> takeResults(TImageLoadThread& loader, std::size_t count)
{
    // takeResult answers -1 while no result is ready. The 5-second cap turns a hang into a short
    // result list instead of a blocked test.
    std::vector<int> indices;
    QElapsedTimer timer;
    timer.start();
    TPicture picture;
    while (indices.size() < count && timer.elapsed() < 5000) {
        const int index = loader.takeResult(picture);
        if (index >= 0) {
            indices.push_back(index);
            EXPECT_EQ(picture.width(), index + 1);
        } else {
            QThread::msleep(1);
        }
    }
    return indices;
}

TEST(ImageLoadThread, theNewestRequestIsServedFirstAndDuplicatesAreQueuedOnce) {
    GatedPack gated;
    TImageLoadThread loader(gated.pack);
    // Load 0 is held at the gate, so 1, 2, 3, 2 and 3 all queue behind it. The repeats of 2 and 3
    // add nothing, leaving 3 pending, which are served newest first: 3, 2, 1.
    loader.request(0);
    gated.awaitLoadAtGate();
    for (int index : {1, 2, 3, 2, 3})
        loader.request(index);
    EXPECT_EQ(loader.pendingRequests(), 3);
    gated.open();
    EXPECT_EQ(takeResults(loader, 4), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(gated.loaded(), (std::vector<int>{0, 3, 2, 1}));
    TPicture picture;
    // After the 4 results nothing more is waiting.
    EXPECT_EQ(loader.takeResult(picture), -1);
}

TEST(ImageLoadThread, aFailedLoadArrivesAsTheErrorPicture) {
    GatedPack gated;
    gated.open();
    TImageLoadThread loader(gated.pack);
    // Index 99 throws inside the pack, and the loader hands back index 99 with the error picture.
    loader.request(99);
    TPicture error;
    setErrorPicture(error);
    TPicture picture;
    QElapsedTimer timer;
    timer.start();
    int index = -1;
    while (index < 0 && timer.elapsed() < 5000)
        index = loader.takeResult(picture);
    EXPECT_EQ(index, 99);
    EXPECT_EQ(picture.data(), error.data());
    loader.request(5);
    EXPECT_EQ(takeResults(loader, 1), std::vector<int>{5}) << "the loader goes on after a failure";
}

TEST(ImageLoadThread, resultsAreAnnouncedOnTheInterfaceThread) {
    GatedPack gated;
    gated.open();
    QObject receiver;
    std::vector<bool> onInterfaceThread;
    // The callback is delivered through the receiver's thread, so the test must process events for
    // it to run.
    TImageLoadThread loader(gated.pack, &receiver, [&] { onInterfaceThread.push_back(QThread::currentThread() == receiver.thread()); });
    loader.request(1);
    loader.request(2);
    QElapsedTimer timer;
    timer.start();
    while (onInterfaceThread.size() < 2 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(onInterfaceThread, (std::vector<bool>{true, true}));
}

TEST(ImageLoadThread, resetDropsRequestsAndTheResultOfTheLoadInProgress) {
    GatedPack gated;
    TImageLoadThread loader(gated.pack);
    loader.request(0);
    gated.awaitLoadAtGate();
    loader.request(1);
    // The gate opens only 30 ms later, so reset meets load 0 while it is still in progress.
    // Afterwards no result is waiting, request 1 was never loaded, and the loader still serves new
    // requests.
    std::thread opener([&] {
        QThread::msleep(30);
        gated.open();
    });
    loader.reset();
    opener.join();
    TPicture picture;
    EXPECT_EQ(loader.takeResult(picture), -1);
    EXPECT_EQ(gated.loaded(), std::vector<int>{0});
    loader.request(7);
    EXPECT_EQ(takeResults(loader, 1), std::vector<int>{7});
}

TEST(ImageLoadThread, destroyingItWithRequestsPendingFinishesOnlyTheLoadInProgress) {
    GatedPack gated;
    {
        TImageLoadThread loader(gated.pack);
        loader.request(0);
        gated.awaitLoadAtGate();
        for (int index = 1; index < 20; ++index)
            loader.request(index);
        std::thread opener([&] {
            QThread::msleep(30);
            gated.open();
        });
        // stop is called with 19 requests pending. Only the blocked load 0 ever runs, and a
        // request made after stopping is not queued.
        loader.stop();
        opener.join();
        EXPECT_TRUE(loader.isStopped());
        loader.request(3);
        EXPECT_EQ(loader.pendingRequests(), 0) << "a stopped loader takes no requests";
    }
    EXPECT_EQ(gated.loaded(), std::vector<int>{0});
}

TEST(ImageLoadThread, itStopsWhenItsPackGoesAway) {
    GatedPack gated;
    auto pack = std::make_unique<TCustomImagePack>();
    gated.install(*pack);
    TImageLoadThread loader(*pack);
    loader.request(4);
    gated.awaitLoadAtGate();
    loader.request(5);
    std::thread opener([&] {
        QThread::msleep(30);
        gated.open();
    });
    // Destroying the pack while load 4 waits at the gate stops the loader. The result of load 4 is
    // still handed out, and request 5 is never loaded.
    pack.reset();
    opener.join();
    EXPECT_TRUE(loader.isStopped());
    TPicture picture;
    EXPECT_EQ(loader.takeResult(picture), 4) << "the load in progress finished before the pack went";
    EXPECT_EQ(loader.takeResult(picture), -1);
    EXPECT_EQ(gated.loaded(), std::vector<int>{4});
}

}  // namespace
}  // namespace poremi
