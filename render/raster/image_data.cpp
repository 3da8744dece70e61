/*
 * Ties a TPicture to four filters and a transparent colour, and describes them for streaming.
 * Picture changes go through sourceChanged, which resets the clip when the size changes. Filter
 * and colour changes drop the cached processed graphic and notify. processedPicture rebuilds that
 * cache lazily: it decodes the source, cuts it with the clip filter, takes the colour-key mask,
 * runs the effect filters, and wraps the result as a BitmapGraphic carrying that mask.
 */
#include "render/raster/image_data.h"

#include "document/stream/class_declaration.h"
#include "document/stream/name_tables.h"
#include "document/stream/stream_error.h"

namespace poremi {

const ClassInfo& TImageData::staticClassInfo()
{
    static const ClassInfo info = describeClass<TImageData, TPersistent>("TImageData", [](auto& c) {
        c.object("Picture", static_cast<TPicture& (TImageData::*)()>(&TImageData::picture));
        c.object("ClipFilter", static_cast<TClipFilter& (TImageData::*)()>(&TImageData::clipFilter));
        c.object("BlurFilter", static_cast<TBlurFilter& (TImageData::*)()>(&TImageData::blurFilter));
        c.object("LightFilter", &TImageData::lightFilter);
        c.object("MonotoneFilter", &TImageData::monotoneFilter);
        // The default equals noTransparentColor, so an unset colour is left out when written.
        c.integer("TransparentColor", &TImageData::transparentColor, &TImageData::setTransparentColor)
            .defaultValue(qint64(noTransparentColor))
            .names(colorNames());
    });
    return info;
}

TImageData::TImageData()
{
    // Only picture changes check the size; the filters' listeners just drop the cache.
    picture_.notifier().addListener([this] { sourceChanged(); });
    for (ChangeNotifier* n : {&clipFilter_.notifier(), &blurFilter_.notifier(), &lightFilter_.notifier(),
                              &monotoneFilter_.notifier()})
        n->addListener([this] { somethingChanged(); });
}

TImageData::~TImageData() = default;

void TImageData::setTransparentColor(TColor color)
{
    // An unchanged colour returns early, so nothing is rebuilt or notified.
    if (transparentColor_ == color)
        return;
    transparentColor_ = color;
    somethingChanged();
}

bool TImageData::usesTransparency() const
{
    const TGraphic* graphic = picture_.graphic();
    if (transparentColor_ == noTransparentColor || !graphic)
        return false;
    const GraphicFormat f = graphic->format();
    return f == GraphicFormat::Bitmap || f == GraphicFormat::Png || f == GraphicFormat::Jpeg;
}

void TImageData::sourceChanged()
{
    // A new size makes the old clip meaningless; resetting it when either side differs keeps
    // a picture of the same width but another height from showing a stale cut.
    const QSize size(picture_.width(), picture_.height());
    // While the picture is loading, the clip read from the stream is kept. lastSize_ still takes
    // the new size below, so a later change to the same size does not reset that clip.
    if (size != lastSize_ && !picture_.isLoading()) {
        lastSize_ = size;
        // The bracket groups the clip reset and the change below into one notification.
        ChangeBracket bracket(notifier_);
        clipFilter_.setClipRect(TRect{0, 0, size.width(), size.height()});
        somethingChanged();
        if (OnSizeChanged)
            OnSizeChanged();
        return;
    }
    lastSize_ = size;
    somethingChanged();
}

void TImageData::somethingChanged()
{
    processed_.reset();
    notifier_.changed();
}

const TGraphic* TImageData::processedPicture() const
{
    // A cached result is returned as it is, and an empty holder gives null.
    if (processed_ || isEmpty())
        return processed_.get();
    const TGraphic& source = *picture_.graphic();
    // Broken pixel data raises the decoder's error here; processed_ stays null, so every later
    // call tries again and raises again.
    const QImage pixels = source.image();
    if (pixels.isNull()) {
        // Metafiles are kept as they are until they can be drawn.
        processed_ = source.clone();
        return processed_.get();
    }
    const bool transparency = usesTransparency();
    // With transparency, the area outside the picture is filled with the key colour so it turns
    // transparent; otherwise it becomes white.
    QImage work = clipFilter_.cut(pixels, transparency ? std::uint32_t(transparentColor_) : 0xFFFFFFu, transparency);

    TSafetyBitmap bitmap(work);
    QImage mask;
    if (transparency) {
        bitmap.setTransparentColor(std::uint32_t(transparentColor_));
        // The mask is taken before the effects run, because blur or tone changes would stop pixels
        // from matching the key colour.
        mask = bitmap.mask();
    }
    // The effect filters run only for bitmap or JPEG sources, in the order blur, monotone, light,
    // and each runs only when active.
    if (blurFilter_.canApply(picture_))
        for (const TImageFilter* filter : {static_cast<const TImageFilter*>(&blurFilter_),
                                           static_cast<const TImageFilter*>(&monotoneFilter_),
                                           static_cast<const TImageFilter*>(&lightFilter_)})
            if (filter->isActive(picture_)) work = filter->apply(work);

    TSafetyBitmap result(work);
    if (transparency) {
        result.setTransparentColor(std::uint32_t(transparentColor_));
        result.setTransparent(true);
        result.setMask(mask);
    }
    processed_ = std::make_unique<BitmapGraphic>(std::move(result));
    return processed_.get();
}

void TImageData::draw(QPainter& painter, const QRect& rect) const
{
    if (const TGraphic* graphic = processedPicture())
        graphic->draw(painter, rect);
}

void TImageData::assign(const TPersistent& source)
{
    // A source of another class raises the stream's cast error, and assigning to itself does
    // nothing.
    const auto* other = dynamic_cast<const TImageData*>(&source);
    if (!other)
        stream_error::invalidCast();
    if (other == this)
        return;
    // The bracket makes the six copies below notify as one change.
    ChangeBracket bracket(notifier_);
    picture_.assign(other->picture_);
    clipFilter_.assign(other->clipFilter_);
    blurFilter_.assign(other->blurFilter_);
    lightFilter_.assign(other->lightFilter_);
    monotoneFilter_.assign(other->monotoneFilter_);
    setTransparentColor(other->transparentColor_);
}

}  // namespace poremi
