/*
 * Puts one picture on a label's background. faceClipOfPicture computes a centred crop with the
 * face's aspect, and setFacePicture applies it as the clip of an image holder. applyBackground
 * finds or creates the site's background object and gives it a picture fill through
 * showPictureOnBackground. hasShownBackground tells whether that object shows anything but plain
 * white.
 */
#include "app/screens/image_background.h"

#include "base/arithmetic.h"
#include "edit/draw_site.h"
#include "objects/picture_back_image.h"
#include "render/raster/image_data.h"
#include "render/raster/pixel_layout.h"

namespace poremi {
namespace {

constexpr TColor kWhite = 0xFFFFFF;

}  // namespace

TRect faceClipOfPicture(int faceWidth, int faceHeight, QSize picture) {
    const int w = picture.width();
    const int h = picture.height();
    // A face without height would divide by zero just as one without width.
    if (faceWidth == 0 || faceHeight == 0 || picture.isEmpty()) return {0, 0, w, h};
    // The code first tries the full picture height. For a 200×100 face on a 400×300 picture, the
    // width would be 600, which exceeds 400, so the height becomes 200 instead. The result is
    // {0,50,400,250}.
    int width = mulDiv(faceWidth, h, faceHeight);
    int height = h;
    if (width > w) {
        height = mulDiv(faceHeight, w, faceWidth);
        width = w;
    }
    // The leftover space is split between both sides, which centres the crop.
    const int left = int(idiv(w - width, 2));
    const int top = int(idiv(h - height, 2));
    return {left, top, left + width, top + height};
}

TLOBackImage* findBackground(const TDrawSite& site) {
    // Returns the first TLOBackImage in the order collectObjects(false) yields, or null.
    for (TDrawObject* object : site.collectObjects(false))
        if (auto* background = dynamic_cast<TLOBackImage*>(object)) return background;
    return nullptr;
}

TLOBackImage& applyBackground(TDrawSite& site, const TImageData& picture, const TFaceInfo& face) {
    TLOBackImage* background = findBackground(site);
    if (!background) {
        // A label without a background gets one covering the whole site, prepared before it is
        // added.
        background = new TLOBackImage(&site);
        prepareNewBackground(*background, site.logWidth(), site.logHeight(), face);
        site.addDrawObject(*background);
    }
    showPictureOnBackground(*background, picture);
    return *background;
}

void prepareNewBackground(TLOBackImage& background, int width, int height, const TFaceInfo& face) {
    background.setRect({0, 0, width, height});
    background.setEnabled(false);
    background.setSelectable(false);
    background.setFaceInfo(face);
}

void setFacePicture(TImageData& holder, const TPicture& picture, const TFaceInfo& face) {
    holder.picture().assign(picture);
    const TRect outer = face.outerRect();
    holder.clipFilter().setClipRect(
        faceClipOfPicture(rectWidth(outer), rectHeight(outer), QSize(holder.picture().width(), holder.picture().height())));
}

void showPictureOnBackground(TLOBackImage& background, const TImageData& picture) {
    // The bracket is held for the whole body, so the fill and frame changes all happen within one
    // change notification of the background.
    ChangeBracket bracket(background.changeNotify());
    TColorSpec& fill = background.fillColor();
    fill.imageData().assign(picture);
    fill.setKind(TColorSpecKind::cskBitmap);
    fill.setTile(false);
    fill.setTileShift(false);
    background.setFrameWidth(0);
}

bool hasShownBackground(const TDrawSite& site) {
    const TLOBackImage* background = findBackground(site);
    if (!background) return false;
    const TColorSpec& fill = background->fillColor();
    // The background is "shown" when its fill is not solid, or is solid in a colour other than
    // 0xFFFFFF. No background at all gives false.
    return fill.kind() != TColorSpecKind::cskSolid || colorToRgb(fill.color()) != kWhite;
}

}  // namespace poremi
