/*
 * Round-trips a TSimpleText through the component stream. TTextHolder is a persistent component
 * whose class info exposes its text as a nested Text object, so the text's properties are written
 * under Text. names. The test registers the text classes and the holder, writes the holder to
 * bytes, and checks the readable dump for entries that must be present or absent. It then reads
 * the bytes into a fresh holder and compares.
 */
#include "document/stream/class_declaration.h"
#include "document/stream/class_registry.h"
#include "document/stream/component_stream.h"
#include "document/stream/stream_dump.h"
#include "render/text/simple_text.h"
#include "render/text/text_classes.h"

#include <QtCore/QBuffer>
#include <gtest/gtest.h>

namespace poremi {

// A component that owns a text, as label objects do.
class TTextHolder : public TComponent {
    POREMI_PERSISTENT(TTextHolder)
public:
    TSimpleText& text() { return text_; }

private:
    TSimpleText text_;
};

// Describes TTextHolder as a TComponent with one object property, Text, reached through text().
// The description is built once and kept in a function-local static.
const ClassInfo& TTextHolder::staticClassInfo() {
    static const ClassInfo info = describeClass<TTextHolder, TComponent>("TTextHolder", [](auto& c) {
        c.object("Text", &TTextHolder::text);
    });
    return info;
}

namespace {

// Classes are registered before writing so that the stream can name them. The style set is written
// as a bracketed list, and Height is never written. FeedAngle is left out when it is zero, as it
// is here.
TEST(TextPersistence, WritesEveryPropertyButHeightAndAZeroFeedAngle) {
    registerTextClasses();
    RegisterClass<TTextHolder>();
    TTextHolder holder;
    TSimpleText& text = holder.text();
    text.setText({QStringLiteral("一行目"), QStringLiteral("Line 2")});
    TPointBasedFont font;
    font.setName(QStringLiteral("ＭＳ 明朝"));
    font.setSize(14);
    font.setStyle(fsBold | fsUnderline);
    font.setColor(0x0000FF);
    text.setFont(font);
    text.setAlign(taJustify);
    text.setBulge(-120);
    text.setHanToZen(true);

    const QByteArray bytes = componentStreamBytes(holder);
    const QString dump = dumpComponentStream(bytes);
    for (const char* entry : {"Text.Font.Name", "Text.Font.Size = 14", "Text.Font.Style = [fsBold, fsUnderline]",
                              "Text.Align = 3", "Text.Vertical = False", "Text.CharSpacing = 0", "Text.Bulge = -120",
                              "Text.HanToZen = True", "Text.MinusExc = False"})
        EXPECT_TRUE(dump.contains(QString::fromUtf8(entry))) << entry << "\n" << dump.toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("Height")));
    EXPECT_FALSE(dump.contains(QStringLiteral("FeedAngle")));

    // Reading into a fresh holder must restore the text, the font, the alignment, the bulge and
    // the conversion flag.
    TTextHolder read;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadComponent(buffer, read);
    EXPECT_EQ(read.text().text(), text.text());
    EXPECT_EQ(read.text().font(), text.font());
    EXPECT_EQ(read.text().align(), taJustify);
    EXPECT_EQ(read.text().bulge(), -120);
    EXPECT_TRUE(read.text().hanToZen());
}

}  // namespace
}  // namespace poremi
