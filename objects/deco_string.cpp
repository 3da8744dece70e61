/*
 * Draws text with picture glyphs. DecoGlyphSource flattens every numbered font folder into one
 * file list and caches decoded, keyed-out pictures. TImageFont maps a character and font number to
 * a list index through glyphIndex and scales each picture to its height. TLODecoString places the
 * glyphs with placeCharacters and draws them directly when unturned. When turned, it renders once
 * into an image on the key colour, keys it out, maps it onto the turned rectangle and caches it in
 * turned_ until a change resets it. All strings share the one source held by installedGlyphs.
 */
#include "objects/deco_string.h"

#include "base/arithmetic.h"
#include "document/stream/class_declaration.h"
#include "objects/picture_turned_rect.h"
#include "render/effects/quadrilateral_mapping.h"
#include "render/raster/pixel_layout.h"
#include "render/text/char_layout.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <algorithm>

namespace poremi {
namespace {

// Cap on decoded glyph pictures kept by DecoGlyphSource::glyph.
constexpr int kCachedGlyphs = 64;

// Starts as an empty source with count 0, so until installDecoGlyphs runs every glyphIndex is -1
// and every glyph is null.
std::shared_ptr<DecoGlyphSource>& installedGlyphs() {
    static std::shared_ptr<DecoGlyphSource> source = std::make_shared<DecoGlyphSource>();
    return source;
}

// The key colour made transparent.
QImage keyedOut(QImage image) {
    // Conversion to ARGB32 lets alpha be written. OR-ing in 0xFF000000 makes the match ignore the
    // pixel's own alpha, and 0 is fully transparent.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] | 0xFF000000) == DecoGlyphSource::kKeyColor) row[x] = 0;
    }
    return image;
}

}  // namespace

const QString DecoGlyphSource::kFolder = QStringLiteral("Data\\Font");
const QString DecoGlyphSource::kFolderName = QStringLiteral("飾り文字データ");
const QString DecoGlyphSource::kCharacters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?");

DecoGlyphSource::DecoGlyphSource(const QString& folder) {
    const QDir root(folder);
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const int number = name.toInt(&isNumber);
        // The name must be the canonical form of a positive number: "07" fails because
        // QString::number(7) is "7", and "0" and "-3" fail on the sign test.
        if (isNumber && number > 0 && name == QString::number(number)) fonts_.append(number);
    }
    std::sort(fonts_.begin(), fonts_.end());
    // Numbered names in numeric order ("9" before "10"), others after them by name.
    const auto byName = [](const QString& a, const QString& b) {
        bool aNumber = false, bNumber = false;
        const qlonglong an = QFileInfo(a).completeBaseName().toLongLong(&aNumber);
        const qlonglong bn = QFileInfo(b).completeBaseName().toLongLong(&bNumber);
        // Numbered base names come before the others. Names whose numbers tie, such as "1.png" and
        // "01.png", fall back to string order.
        if (aNumber != bNumber) return aNumber;
        if (aNumber && an != bn) return an < bn;
        return a < b;
    };
    for (int font : fonts_) {
        const QDir glyphs(root.filePath(QString::number(font)));
        QStringList names = glyphs.entryList(QDir::Files);
        std::sort(names.begin(), names.end(), byName);
        // Glyph indexes are positions in this single list, font after font.
        for (const QString& name : names) files_.append(glyphs.filePath(name));
    }
}

QImage DecoGlyphSource::glyph(int index) const {
    // Also covers the -1 that glyphIndex returns for characters outside the set.
    if (index < 0 || index >= count()) return {};
    if (const auto cached = cache_.constFind(index); cached != cache_.constEnd()) {
        // A cache hit moves the index to the end of recent_, the most recent place.
        recent_.removeOne(index);
        recent_.append(index);
        return *cached;
    }
    QImageReader reader(files_[index]);
    // A glyph picture is small; a file claiming otherwise is not read.
    const QSize size = reader.size();
    // The size is read from the header before decoding; an unknown size gives a null image. Null
    // results are cached too, so an unreadable file is not reopened until it is evicted.
    QImage image = size.isValid() && isAcceptablePictureSize(size.width(), size.height(), 32) ? reader.read() : QImage();
    if (!image.isNull()) image = keyedOut(image);
    cache_.insert(index, image);
    recent_.append(index);
    while (recent_.size() > kCachedGlyphs) cache_.remove(recent_.takeFirst());
    return image;
}

int DecoGlyphSource::glyphIndex(QChar character, int fontNo, int count) {
    const qsizetype position = kCharacters.indexOf(character);
    if (position < 0 || count <= 0) return -1;
    // 'C' is position 2: with fontNo 2 and count 128 the index is 2 + 64 = 66. With count 100 and
    // fontNo 3 it is 130 mod 100 = 30. fontNo 0 gives -62, which becomes 66. The qint64 arithmetic
    // keeps large font numbers from overflowing int.
    const qint64 index = (position + qint64(kGlyphsPerFont) * (qint64(fontNo) - 1)) % count;
    return int(index < 0 ? index + count : index);
}

DecoGlyphSource& decoGlyphs() { return *installedGlyphs(); }

void installDecoGlyphs(std::shared_ptr<DecoGlyphSource> source) {
    // Passing null puts back an empty source.
    installedGlyphs() = source ? std::move(source) : std::make_shared<DecoGlyphSource>();
}

QImage TImageFont::glyphImage(QChar character) const {
    const DecoGlyphSource& glyphs = decoGlyphs();
    return glyphs.glyph(DecoGlyphSource::glyphIndex(character, fontNo_, glyphs.count()));
}

QSize TImageFont::glyphSize(QChar character) const {
    const QImage image = DecoGlyphSource::kCharacters.contains(character) ? glyphImage(character) : QImage();
    // A missing picture, or one with zero height, gets width height_/3, for example 33 at height
    // 100. Otherwise the picture's width is scaled to height_ by mulDiv.
    if (image.isNull() || image.height() == 0) return {height_ / 3, height_};
    return {mulDiv(image.width(), height_, image.height()), height_};
}

QSize TImageFont::textSize(const QString& text) const {
    QSize size(0, 0);
    for (QChar c : text) {
        const QSize glyph = glyphSize(c);
        // Widths add up and the height is the tallest glyph's; empty text gives 0×0.
        size = QSize(size.width() + glyph.width(), std::max(size.height(), glyph.height()));
    }
    return size;
}

void TImageFont::drawGlyph(QPainter& painter, int x, int y, QChar character) const {
    // A character outside the set, such as a space, draws nothing, but drawText still advances by
    // its glyph width.
    const QImage image = DecoGlyphSource::kCharacters.contains(character) ? glyphImage(character) : QImage();
    if (image.isNull()) return;
    painter.drawImage(QRect(QPoint(x, y), glyphSize(character)), image);
}

void TImageFont::drawText(QPainter& painter, int x, int y, const QString& text) const {
    for (QChar c : text) {
        drawGlyph(painter, x, y, c);
        x += glyphSize(c).width();
    }
}

const ClassInfo& TLODecoString::staticClassInfo() {
    static const ClassInfo info = describeClass<TLODecoString, TLORectBase>("TLODecoString", [](auto& c) {
        c.string("Text", &TLODecoString::text, &TLODecoString::setText);
        c.integer("FontNo", &TLODecoString::fontNo, &TLODecoString::setFontNo);
        c.integer("Align", &TLODecoString::align, &TLODecoString::setAlign).defaultValue(0);
        c.integer("Angle", &TLODecoString::angle, &TLODecoString::setAngle);
    });
    return info;
}

TLODecoString::TLODecoString(TComponent* owner) : TLORectBase(owner) {}

bool TLODecoString::isDrawable(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' ') || DecoGlyphSource::kCharacters.contains(c); });
}

void TLODecoString::textChanged() {
    // Text, font and alignment all change the turned picture, so the cache is dropped.
    turned_.reset();
    changed();
}

void TLODecoString::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    textChanged();
}

void TLODecoString::setFontNo(int fontNo) {
    if (fontNo == font_.fontNo()) return;
    font_.setFontNo(fontNo);
    textChanged();
}

void TLODecoString::setAlign(int align) {
    if (align == align_) return;
    align_ = align;
    textChanged();
}

void TLODecoString::setAngle(int angle) {
    // -90 becomes 270 and 450 becomes 90. The bounds depend on the angle, hence
    // updateControlBounds.
    angle = ((angle % 360) + 360) % 360;
    if (angle == angle_) return;
    angle_ = angle;
    turned_.reset();
    updateControlBounds();
    changed();
}

void TLODecoString::sizeFromText() {
    // The font height is set first so that textSize measures at the height of the rectangle being
    // set.
    font_.setHeight(100);
    setRect({0, 0, font_.textSize(text_).width(), 100});
}

std::vector<int> TLODecoString::characterPositions() const {
    TCharLayout layout;
    layout.line = text_;
    for (QChar c : text_) {
        layout.characters.push_back(c.unicode());
        // Each character's width is its glyph width at the current font height.
        layout.widths.push_back({0, font_.glyphSize(c).width(), 0});
    }
    placeCharacters(layout, width(), 0, align_);
    return layout.positions;
}

void TLODecoString::drawString(QPainter& painter, const TRect& target) const {
    const std::vector<int> positions = characterPositions();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Bounded by both sizes, so a shorter positions list is never read past.
    for (qsizetype i = 0; i < text_.size() && std::size_t(i) < positions.size(); ++i)
        font_.drawGlyph(painter, target.left + positions[std::size_t(i)], target.top, text_[i]);
}

TRect TLODecoString::getBounds() const { return turnedRectBounds(rect(), angle_); }

bool TLODecoString::hitTest(QPoint point) const { return turnedRectContains(rect(), angle_, point); }

void TLODecoString::setExtent(int width, int height) {
    const QSize size = turnedRectExtent(rect(), angle_, width, height);
    setRect({left(), top(), left() + size.width(), top() + size.height()});
}

void TLODecoString::strokeOutline(QPainter& painter) { painter.drawPolygon(turnedRectOutline(rect(), angle_)); }

// The font height follows the rectangle height. A turned string drops its picture on any rectangle
// change, because the picture is rendered at the rectangle's size.
void TLODecoString::setRect(const TRect& rect) {
    TLORectBase::setRect(rect);
    if (font_.height() != height()) {
        font_.setHeight(height());
        turned_.reset();
    } else if (isTurned(angle_)) {
        turned_.reset();
    }
}

void TLODecoString::loaded() {
    TLORectBase::loaded();
    // After loading, the font height is taken from the loaded rectangle.
    font_.setHeight(height());
    // The glyph source opens with the first glyph of the font.
    (void)font_.glyphSize(DecoGlyphSource::kCharacters.front());
}

void TLODecoString::paint(QPainter& painter) {
    // Unturned strings are drawn directly on each paint and use no cache.
    if (!isTurned(angle_)) return drawString(painter, rect());
    if (!turned_) {
        // Setting a null image first means a failed render is cached as null, so later paints
        // return early until something resets turned_.
        turned_ = QImage();
        const int w = std::max(1, width()), h = std::max(1, height());
        if (isAcceptablePictureSize(w, h, 24)) {
            // Drawn on the key colour at one pixel a unit, which is then keyed out, and turned.
            QImage flat(w, h, QImage::Format_RGB888);
            // RGB888 has no alpha, so the key-colour background stands in for transparency until
            // keyedOut. Glyph pixels of exactly that colour also end up transparent.
            flat.fill(QColor::fromRgb(DecoGlyphSource::kKeyColor));
            {
                QPainter onFlat(&flat);
                drawString(onFlat, TRect{0, 0, w, h});
            }
            const QPolygon corners = turnedRectOutline(TRect{0, 0, w, h}, angle_);
            // The key colour given here is cleared by keyedOut along with the flat image's
            // background.
            const MappedBitmap mapped =
                mapOntoQuadrilateral(flat, {corners[0], corners[1], corners[2], corners[3]}, QColor::fromRgb(DecoGlyphSource::kKeyColor));
            if (!mapped.image.isNull()) turned_ = keyedOut(mapped.image);
        }
    }
    if (turned_->isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The turned picture fills getBounds, the bounding box of the turned rectangle.
    painter.drawImage(getBounds().toQRectF(), *turned_);
    painter.restore();
}

}  // namespace poremi
