#pragma once
// Decorated strings: a short line of Latin letters, digits, "!", "?" and spaces drawn with
// picture glyphs. A decorated-character font is a numbered set of 64 glyph pictures; the glyph
// source holds every font's pictures, font after font, and the application hands it its folder.

#include "document/model/property_interfaces.h"
#include "document/model/rect_base.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <memory>
#include <optional>

namespace poremi {

// The pictures of every font. Its folder holds one folder per font, named by the font's number
// (other than 0), with the font's glyph pictures in name order; the glyphs follow one another
// font by font in ascending number. RGB(240, 240, 240) in a glyph picture is transparent.
class DecoGlyphSource {
public:
    static constexpr int kGlyphsPerFont = 64;
    // The characters in glyph order.
    static const QString kCharacters;
    static constexpr QRgb kKeyColor = 0xFFF0F0F0;
    // The folder below a data root, and its name for the user.
    static const QString kFolder;      // "Data\\Font"
    static const QString kFolderName;  // "飾り文字データ"

    DecoGlyphSource() = default;
    explicit DecoGlyphSource(const QString& folder);

    // The fonts offered, ascending; empty when the folder is missing.
    const QList<int>& fontNumbers() const { return fonts_; }
    int count() const { return int(files_.size()); }
    // Glyph picture index; null when missing or unreadable. The 64 latest are kept.
    QImage glyph(int index) const;
    // (character index + 64 × (fontNo − 1)) mod count; −1 for a character outside the set or
    // when there are no glyphs.
    static int glyphIndex(QChar character, int fontNo, int count);

private:
    QList<int> fonts_;
    QStringList files_;
    mutable QHash<int, QImage> cache_;
    mutable QList<int> recent_;  // least recent first
};

// The glyph source all decorated strings draw with; an empty one until the application
// installs its own.
DecoGlyphSource& decoGlyphs();
void installDecoGlyphs(std::shared_ptr<DecoGlyphSource> source);

// A decorated-character font at a height in document units.
class TImageFont {
public:
    int fontNo() const { return fontNo_; }
    void setFontNo(int fontNo) { fontNo_ = fontNo; }
    int height() const { return height_; }
    void setHeight(int height) { height_ = height; }

    // Height, and the width of the glyph picture at that height; a third of the height for a
    // character outside the set (a space).
    QSize glyphSize(QChar character) const;
    QSize textSize(const QString& text) const;
    void drawGlyph(QPainter& painter, int x, int y, QChar character) const;
    void drawText(QPainter& painter, int x, int y, const QString& text) const;

private:
    QImage glyphImage(QChar character) const;

    int fontNo_ = 1;
    int height_ = 16;
};

class TLODecoString : public TLORectBase, public IDOAngle, public IDOAlign {
    POREMI_PERSISTENT(TLODecoString)
public:
    explicit TLODecoString(TComponent* owner = nullptr);

    // Published: Text, FontNo, Align, Angle; every change redraws.
    const QString& text() const { return text_; }
    void setText(const QString& text);
    int fontNo() const { return font_.fontNo(); }
    void setFontNo(int fontNo);
    int align() const override { return align_; }
    void setAlign(int align) override;
    int angle() const override { return angle_; }
    // Stores (angle + 360) mod 360.
    void setAngle(int angle) override;

    const TImageFont& font() const { return font_; }
    // A new string's size: its text at a height of 100.
    void sizeFromText();
    // The characters' left edges within the rectangle, as they are drawn.
    std::vector<int> characterPositions() const;

    TRect getBounds() const override;
    bool hitTest(QPoint point) const override;
    void setExtent(int width, int height) override;
    void strokeOutline(QPainter& painter) override;
    void setRect(const TRect& rect) override;
    void loaded() override;

    // Only these characters can be drawn.
    static bool isDrawable(const QString& text);

protected:
    void paint(QPainter& painter) override;

private:
    void drawString(QPainter& painter, const TRect& rect) const;
    void textChanged();

    QString text_;
    TImageFont font_;
    int align_ = 0;
    int angle_ = 0;
    mutable std::optional<QImage> turned_;
};

}  // namespace poremi
