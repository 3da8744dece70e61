#pragma once
// Image packs: indexed, read-only collections of pictures with a rectangle per picture, which
// every gallery, button strip and thumbnail list reads through. Viewers listen to a pack's
// broadcaster, which sends msgImagePackChanging before and msgImagePackChanged after a change
// of what the pack holds.

#include "base/error.h"
#include "document/model/change_channel.h"
#include "document/stream/component.h"
#include "render/geometry/rect.h"
#include "render/raster/picture.h"

#include <functional>

class QPainter;

namespace poremi {

inline constexpr Guid msgImagePackChanged{0xFF0E0942, 0x2D29, 0x11D3, {0xAC, 0xCC, 0x00, 0x50, 0x04, 0x63, 0x09, 0x8A}};
inline constexpr Guid msgImagePackChanging{0xA916FC40, 0x6C6C, 0x11D3, {0x95, 0x51, 0x00, 0x50, 0x04, 0x63, 0x09, 0x8A}};
// Sent while a pack is being destroyed, before the members that its loading uses are gone:
// loader threads stop on it.
inline constexpr Guid msgImagePackDestroying{0x5B0C2E41, 0x8F3A, 0x4C57, {0x9A, 0x61, 0x2D, 0x74, 0x0E, 0xB3, 0x41, 0x9C}};

// Asked of a pack what its kind does not support.
class EImagePack : public Exception {
public:
    using Exception::Exception;
};

class TImagePack : public TComponent {
    POREMI_PERSISTENT(TImagePack)
public:
    explicit TImagePack(TComponent* owner = nullptr);

    // Published as an event; called after every change.
    std::function<void(TImagePack&)> OnChange;
    TBroadcaster& broadcaster() { return broadcaster_; }

    // Broadcasts msgImagePackChanged, then calls OnChange.
    virtual void changed();
    virtual void changing();

    virtual int count() = 0;
    // Raises EImagePack unless the kind supports it.
    virtual void setCount(int count);
    virtual TRect imageRect(int index) = 0;
    virtual void setImageRect(int index, const TRect& rect);
    // Left and Top move the rectangle; Width and Height move its right or bottom edge.
    int left(int index) { return imageRect(index).left; }
    int top(int index) { return imageRect(index).top; }
    int width(int index) { return rectWidth(imageRect(index)); }
    int height(int index) { return rectHeight(imageRect(index)); }
    void setLeft(int index, int left);
    void setTop(int index, int top);
    void setWidth(int index, int width);
    void setHeight(int index, int height);

    // Puts image index into picture (empty for an invalid index).
    virtual void getImage(TPicture& picture, int index) = 0;
    // getImage; any failure puts the error picture there instead and answers false.
    bool getImageSafe(TPicture& picture, int index);
    // Draws image index in its own size at (x, y).
    void draw(QPainter& painter, int x, int y, int index);
    virtual void stretchDraw(QPainter& painter, const TRect& rect, int index);
    virtual bool isInvalidIndex(int index);

protected:
    // Every concrete pack calls this first in its destructor, so that loader threads have
    // stopped before any part of the pack is taken down.
    void detachLoaders() { broadcaster_.broadcast(msgImagePackDestroying); }
    // (0, 0, width, height) of the image as loaded; empty for an invalid index.
    TRect loadedImageRect(int index);

private:
    TBroadcaster broadcaster_;
};

// The picture of one that could not be loaded: "イメージ処理" over "エラー" in red on white, one
// graphic shared by the application (each picture gets its own copy).
void setErrorPicture(TPicture& picture);
// Makes the shared graphic now. The loader threads call it on the interface thread, because
// text is laid out there only.
void prepareErrorPicture();

}  // namespace poremi
