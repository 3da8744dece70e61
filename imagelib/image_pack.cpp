/*
 * Gives the abstract pack its shared behaviour. Change notices go out through the broadcaster, the
 * rectangle setters are built on setImageRect, and drawing and measuring go through getImage. The
 * base refuses setCount and setImageRect, so every setter here raises on a pack that does not
 * override them. The error picture is one graphic, built once and cloned into each picture.
 */
#include "imagelib/image_pack.h"

#include "document/stream/class_declaration.h"
#include "imagelib/text_graphic.h"

#include <QtGui/QPainter>

namespace poremi {

const ClassInfo& TImagePack::staticClassInfo()
{
    static const ClassInfo info = describeClass<TImagePack, TComponent>("TImagePack", [](auto& c) {
        c.event("OnChange");
    });
    return info;
}

TImagePack::TImagePack(TComponent* owner) : TComponent(owner), broadcaster_(this) {}

void TImagePack::changed()
{
    broadcaster_.broadcast(msgImagePackChanged);
    if (OnChange)
        OnChange(*this);
}

void TImagePack::changing()
{
    broadcaster_.broadcast(msgImagePackChanging);
}

void TImagePack::setCount(int)
{
    throw EImagePack(QStringLiteral("Cannot set count of ImagePack"));
}

void TImagePack::setImageRect(int, const TRect&)
{
    throw EImagePack(QStringLiteral("Cannot set ImageRect of ImagePack"));
}

void TImagePack::setLeft(int index, int left)
{
    // Offsets by the difference and keeps the size: rect (10, 20, 50, 60) with left 30 moves by 20
    // and becomes (30, 20, 70, 60).
    setImageRect(index, offsetRect(imageRect(index), left - imageRect(index).left, 0));
}

void TImagePack::setTop(int index, int top)
{
    setImageRect(index, offsetRect(imageRect(index), 0, top - imageRect(index).top));
}

void TImagePack::setWidth(int index, int width)
{
    TRect r = imageRect(index);
    r.right = r.left + width;
    setImageRect(index, r);
}

void TImagePack::setHeight(int index, int height)
{
    TRect r = imageRect(index);
    r.bottom = r.top + height;
    setImageRect(index, r);
}

bool TImagePack::getImageSafe(TPicture& picture, int index)
{
    // Only std::exception is caught, and the error picture replaces whatever graphic getImage left
    // in picture.
    try {
        getImage(picture, index);
        return true;
    } catch (const std::exception&) {
        setErrorPicture(picture);
        return false;
    }
}

void TImagePack::draw(QPainter& painter, int x, int y, int index)
{
    const TRect r = imageRect(index);
    stretchDraw(painter, offsetRect(r, x - r.left, y - r.top), index);
}

void TImagePack::stretchDraw(QPainter& painter, const TRect& rect, int index)
{
    TPicture picture;
    // Unlike getImageSafe, a failing load raises to the caller; a picture without a graphic draws
    // nothing.
    getImage(picture, index);
    if (picture.graphic())
        picture.graphic()->draw(painter, rect.toQRect());
}

bool TImagePack::isInvalidIndex(int index)
{
    return index < 0 || index >= count();
}

TRect TImagePack::loadedImageRect(int index)
{
    if (isInvalidIndex(index))
        return {};
    TPicture picture;
    // The whole image is loaded just to measure it, and a failed load measures the error picture.
    getImageSafe(picture, index);
    return {0, 0, picture.width(), picture.height()};
}

namespace {

const TGraphic& errorGraphic()
{
    // A function-local static is built once, on whichever thread first calls it;
    // prepareErrorPicture uses this to build it early.
    static const std::unique_ptr<TGraphic> graphic =
        makeTextGraphic({QStringLiteral("イメージ処理"), QStringLiteral("エラー")}, 0x0000FF);
    return *graphic;
}

}  // namespace

void setErrorPicture(TPicture& picture)
{
    picture.setGraphic(errorGraphic().clone());
}

void prepareErrorPicture()
{
    errorGraphic();
}

}  // namespace poremi
