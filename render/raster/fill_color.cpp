/*
 * Holds one fill description (a solid colour with a brush style, a picture, or a gradient),
 * registers its properties for the document stream, and paints it into a rectangle. Setters of its
 * own fields change the field and call changed(), which goes through notifier_ to the OnChange
 * callback. Changes from the owned image data and gradient colours are forwarded into the same
 * notifier, so a ChangeBracket around several changes yields one OnChange. The stored kind can be
 * bitmap while no image is present; kind() then reports solid and paint draws nothing.
 */
#include "render/raster/fill_color.h"

#include "document/stream/byte_cursor.h"
#include "document/stream/class_declaration.h"
#include "document/stream/name_tables.h"
#include "document/stream/stream_error.h"
#include "render/raster/canvas_guards.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace poremi {

namespace {

// The never-written "Bitmap" property of older documents: its "Data" (a 32-bit length and a
// bitmap file) becomes the picture of the fill's ImageData.
class LegacyBitmapProperty : public TPersistent {
    POREMI_PERSISTENT(LegacyBitmapProperty)
public:
    explicit LegacyBitmapProperty(TColorSpec* owner = nullptr) : owner_(owner) {}
    void defineProperties(TFiler& filer) override
    {
        // Reads a 32-bit length and that many bytes. The write callback emits nothing, and the
        // final false keeps the property from ever being written.
        filer.defineBinaryProperty(
            QStringLiteral("Data"),
            [this](ByteReader& reader) {
                const std::int32_t length = reader.readInt32();
                // A negative length counts as broken data.
                if (length < 0)
                    stream_error::readError();
                const QByteArrayView file = reader.readBytes(length);
                // Without an owner the bytes are consumed and dropped; an empty file clears the
                // picture instead of building an empty bitmap.
                if (owner_)
                    owner_->setLegacyBitmap(file.isEmpty() ? nullptr : BitmapGraphic::fromFile(file, QStringLiteral("TBitmap")));
            },
            [](ByteWriter&) {}, false);
    }

private:
    TColorSpec* owner_;
};

const QStringList styleNames{"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
                             "bsCross", "bsDiagCross"};
const QStringList kindNames{"cskSolid", "cskBitmap", "cskGradation"};
const QStringList gradKindNames{"rgkSimple", "rgkBoxToRim", "rgkBoxToCenter", "rgkCircleToRim",
                                "rgkCircleToCenter", "rgkConeClockwise", "rgkConeCounterClockwise"};
const QStringList gradDirNames{"rgdLeftToRight", "rgdRightToLeft", "rgdTopToBottom", "rgdBottomToTop",
                               "rgdLeftTopToRightBottom", "rgdRightTopToLeftBottom", "rgdRightBottomToLeftTop",
                               "rgdLeftBottomToRightTop", "rgdCenterToRim", "rgdRimToCenter"};

struct DirectionRow {
    rgGradationDir dir;
    GradationKind kind;
    int angle;
};

// Each direction maps to a gradient kind and angle. The eight edge and corner directions are
// simple gradients at multiples of 45 degrees, and the two centre directions use the box kinds
// with angle 0.
constexpr DirectionRow directionRows[] = {
    {rgGradationDir::rgdLeftToRight, GradationKind::rgkSimple, 270},
    {rgGradationDir::rgdRightToLeft, GradationKind::rgkSimple, 90},
    {rgGradationDir::rgdTopToBottom, GradationKind::rgkSimple, 0},
    {rgGradationDir::rgdBottomToTop, GradationKind::rgkSimple, 180},
    {rgGradationDir::rgdLeftTopToRightBottom, GradationKind::rgkSimple, 315},
    {rgGradationDir::rgdRightTopToLeftBottom, GradationKind::rgkSimple, 45},
    {rgGradationDir::rgdRightBottomToLeftTop, GradationKind::rgkSimple, 135},
    {rgGradationDir::rgdLeftBottomToRightTop, GradationKind::rgkSimple, 225},
    {rgGradationDir::rgdCenterToRim, GradationKind::rgkBoxToRim, 0},
    {rgGradationDir::rgdRimToCenter, GradationKind::rgkBoxToCenter, 0},
};

}  // namespace

const ClassInfo& LegacyBitmapProperty::staticClassInfo()
{
    static const ClassInfo info = describeClass<LegacyBitmapProperty, TPersistent>("TBitmap");
    return info;
}

const ClassInfo& TColorSpec::staticClassInfo()
{
    // Properties marked notStored have setters but are never written: Bitmap, GradDir, GradColNum
    // and GradColor0 to GradColor7 are alternate ways in to the picture and gradient settings.
    static const ClassInfo info = describeClass<TColorSpec, TPersistent>("TColorSpec", [](auto& c) {
        c.integer("Color", &TColorSpec::color, &TColorSpec::setColor).defaultValue(0).names(colorNames());
        c.enumeration("Style", &TColorSpec::style, &TColorSpec::setStyle, styleNames)
            .defaultValue(TBrushStyle::bsSolid);
        c.object("Bitmap", &TColorSpec::legacyBitmap).notStored();
        c.boolean("Tile", &TColorSpec::tile, &TColorSpec::setTile).defaultValue(false);
        c.enumeration("Kind", &TColorSpec::kind, &TColorSpec::setKind, kindNames)
            .defaultValue(TColorSpecKind::cskSolid);
        c.boolean("TileShift", &TColorSpec::tileShift, &TColorSpec::setTileShift).defaultValue(false);
        // ImageData is written only when isImageDataStored agrees; the cast picks the non-const
        // overload of imageData.
        c.object("ImageData", static_cast<TImageData& (TColorSpec::*)()>(&TColorSpec::imageData))
            .stored(&TColorSpec::isImageDataStored);
        // The default angle 270 is the simple left-to-right row of directionRows.
        c.integer("GradAngle", &TColorSpec::gradAngle, &TColorSpec::setGradAngle).defaultValue(270);
        c.enumeration("GradKind", &TColorSpec::gradKind, &TColorSpec::setGradKind, gradKindNames)
            .defaultValue(GradationKind::rgkSimple);
        c.object("GradColors", static_cast<TGradationColors& (TColorSpec::*)()>(&TColorSpec::gradColors));
        c.event("OnChange");
        c.enumeration("GradDir", &TColorSpec::gradDir, &TColorSpec::setGradDir, gradDirNames).notStored();
        c.integer("GradColNum", &TColorSpec::gradColNum, &TColorSpec::setGradColNum).notStored();
        c.integer("GradColor0", &TColorSpec::gradColorAt<0>, &TColorSpec::setGradColorAt<0>).notStored();
        c.integer("GradColor1", &TColorSpec::gradColorAt<1>, &TColorSpec::setGradColorAt<1>).notStored();
        c.integer("GradColor2", &TColorSpec::gradColorAt<2>, &TColorSpec::setGradColorAt<2>).notStored();
        c.integer("GradColor3", &TColorSpec::gradColorAt<3>, &TColorSpec::setGradColorAt<3>).notStored();
        c.integer("GradColor4", &TColorSpec::gradColorAt<4>, &TColorSpec::setGradColorAt<4>).notStored();
        c.integer("GradColor5", &TColorSpec::gradColorAt<5>, &TColorSpec::setGradColorAt<5>).notStored();
        c.integer("GradColor6", &TColorSpec::gradColorAt<6>, &TColorSpec::setGradColorAt<6>).notStored();
        c.integer("GradColor7", &TColorSpec::gradColorAt<7>, &TColorSpec::setGradColorAt<7>).notStored();
    });
    return info;
}

TColorSpec::TColorSpec()
{
    // Changes inside the image data and gradient colours are forwarded to notifier_, so they reach
    // OnChange like the spec's own setters and are held back by the same brackets.
    imageData_.notifier().addListener([this] { changed(); });
    gradColors_.notifier().addListener([this] { changed(); });
    // OnChange is called only when it is set.
    notifier_.addListener([this] {
        if (OnChange)
            OnChange();
    });
}

TColorSpec::~TColorSpec() = default;

void TColorSpec::changed()
{
    notifier_.changed();
}

void TColorSpec::setColor(TColor color)
{
    if (color_ == color)
        return;
    color_ = color;
    changed();
}

void TColorSpec::setStyle(TBrushStyle style)
{
    if (style_ == style)
        return;
    style_ = style;
    changed();
}

void TColorSpec::setTile(bool on)
{
    if (tile_ == on)
        return;
    tile_ = on;
    changed();
}

// A bitmap kind without image data reads as solid. This getter also backs the Kind property, so
// the stream sees solid for such a spec.
TColorSpecKind TColorSpec::kind() const
{
    if (kind_ == TColorSpecKind::cskBitmap && imageData_.isEmpty())
        return TColorSpecKind::cskSolid;
    return kind_;
}

void TColorSpec::setKind(TColorSpecKind kind)
{
    if (kind_ == kind)
        return;
    kind_ = kind;
    changed();
}

void TColorSpec::setTileShift(bool on)
{
    if (tileShift_ == on)
        return;
    tileShift_ = on;
    changed();
}

void TColorSpec::setGradAngle(int angle)
{
    if (gradAngle_ == angle)
        return;
    gradAngle_ = angle;
    changed();
}

void TColorSpec::setGradKind(GradationKind kind)
{
    if (gradKind_ == kind)
        return;
    gradKind_ = kind;
    changed();
}

// The box kinds map straight to the centre directions; any other kind is looked up by angle alone.
// For example, 45 gives rgdRightTopToLeftBottom, and an angle missing from the table, such as 30,
// falls back to rgdTopToBottom.
rgGradationDir TColorSpec::gradDir() const
{
    if (gradKind_ == GradationKind::rgkBoxToRim)
        return rgGradationDir::rgdCenterToRim;
    if (gradKind_ == GradationKind::rgkBoxToCenter)
        return rgGradationDir::rgdRimToCenter;
    for (const DirectionRow& row : directionRows)
        if (row.kind == GradationKind::rgkSimple && row.angle == gradAngle_)
            return row.dir;
    return rgGradationDir::rgdTopToBottom;
}

void TColorSpec::setGradDir(rgGradationDir dir)
{
    for (const DirectionRow& row : directionRows)
        if (row.dir == dir) {
            // The bracket merges the kind and angle changes into one notification; a direction not
            // in the table changes nothing.
            ChangeBracket bracket(notifier_);
            setGradKind(row.kind);
            setGradAngle(row.angle);
            return;
        }
}

TColor TColorSpec::gradColor(int index) const
{
    return gradColors_.item(index);
}

void TColorSpec::setGradColor(int index, TColor color)
{
    gradColors_.setItem(index, color);
}

void TColorSpec::setLegacyBitmap(std::unique_ptr<TGraphic> bitmap)
{
    imageData_.picture().setGraphic(std::move(bitmap));
}

TPersistent& TColorSpec::legacyBitmap()
{
    // Created on first request with this spec as owner, so data read through the Bitmap property
    // lands in imageData_.
    if (!legacyBitmap_)
        legacyBitmap_ = std::make_unique<LegacyBitmapProperty>(this);
    return *legacyBitmap_;
}

// Turns a tile into an ARGB32 texture. With shift, the texture is two tiles high and the lower
// copy is rotated left by half the width (rounded up), so repeating the texture staggers alternate
// rows.
QImage tileTexture(const QImage& tile, bool shift)
{
    const QImage top = convertImage(tile, QImage::Format_ARGB32);
    // A null image is returned as it is, since there is nothing to shift.
    if (!shift || top.isNull())
        return top;
    const int w = top.width(), h = top.height();
    QImage texture = allocateImage(w, 2 * h, QImage::Format_ARGB32);
    // For w = 5 the offset is 3, so each lower row holds source columns 3, 4, 0, 1, 2.
    const int offset = (w + 1) / 2;
    for (int y = 0; y < h; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(top.constScanLine(y));
        auto* upper = reinterpret_cast<QRgb*>(texture.scanLine(y));
        auto* lower = reinterpret_cast<QRgb*>(texture.scanLine(h + y));
        std::copy(source, source + w, upper);
        // The lower row's column x shows the tile's column x + offset, wrapping round.
        std::copy(source + offset, source + w, lower);
        std::copy(source, source + offset, lower + (w - offset));
    }
    return texture;
}

void TColorSpec::paintPicture(QPainter& painter, const QRect& rect) const
{
    const TGraphic* picture = imageData_.processedPicture();
    if (!picture)
        return;
    if (!tile_) {
        picture->draw(painter, rect);
        return;
    }
    // Tiling repeats the picture's painted image as a brush texture instead of stretching it to
    // the rectangle as draw does.
    const QImage texture = tileTexture(picture->paintedImage(), tileShift_);
    if (texture.isNull())
        return;
    // One picture pixel per logical unit, the first tile at the rectangle's corner.
    QBrush brush(texture);
    // Translating the brush puts the first tile at the rectangle's corner rather than at the
    // painter's origin.
    brush.setTransform(QTransform::fromTranslate(rect.left(), rect.top()));
    // Render hints are saved here because the CanvasSaver in paint does not restore them without
    // its whole-state flag. Smoothing and antialiasing are turned off so tile pixels are not
    // blended.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, brush);
    painter.restore();
}

void TColorSpec::paint(QPainter& painter, const QRect& rect) const
{
    // This tests kind_ rather than kind(), because kind() would report this case as solid and
    // paint the colour; a bitmap fill with no picture paints nothing.
    if (kind_ == TColorSpecKind::cskBitmap && imageData_.isEmpty())
        return;
    // Restores pen, brush, font and composition mode after the painting below.
    CanvasSaver saver(painter);
    switch (kind()) {
    case TColorSpecKind::cskBitmap:
        paintPicture(painter, rect);
        return;
    case TColorSpecKind::cskGradation: {
        // The stops are the colour list repeated by its RepeatCount.
        const QList<TColor> stops = gradColors_.expanded();
        if (!stops.isEmpty()) {
            paintGradient(painter, rect, stops, gradAngle_, gradKind_);
            return;
        }
        // An empty stop list paints the solid colour.
        break;
    }
    case TColorSpecKind::cskSolid:
        break;
    }
    const QRgb rgb = qRgbFromColorRef(std::uint32_t(colorToRgb(color_)));
    if (style_ == TBrushStyle::bsSolid)
        painter.fillRect(rect, QColor::fromRgb(rgb));
    else
        paintHatch(painter, rect, style_, rgb);
}

// Uses kind(), so a bitmap kind without image also counts as plain solid when the style is
// bsSolid.
bool TColorSpec::isPlainSolid() const
{
    return kind() == TColorSpecKind::cskSolid && style_ == TBrushStyle::bsSolid;
}

void TColorSpec::assign(const TPersistent& source)
{
    // Any source that is not a TColorSpec goes to the base class assign.
    const auto* other = dynamic_cast<const TColorSpec*>(&source);
    if (!other) {
        TPersistent::assign(source);
        return;
    }
    if (other == this)
        return;
    // Every setter below notifies through notifier_, and the bracket turns those calls into one
    // OnChange at its end.
    ChangeBracket bracket(notifier_);
    // Because other->kind() is copied, a bitmap kind without image arrives here as solid.
    setKind(other->kind());
    setColor(other->color_);
    setStyle(other->style_);
    imageData_.assign(other->imageData_);
    setTile(other->tile_);
    setTileShift(other->tileShift_);
    // Gradient settings are copied only when the result is a gradient fill; otherwise this spec
    // keeps its own angle, kind and colours.
    if (kind() == TColorSpecKind::cskGradation) {
        setGradAngle(other->gradAngle_);
        setGradKind(other->gradKind_);
        gradColors_.assign(other->gradColors_);
    }
}

}  // namespace poremi
