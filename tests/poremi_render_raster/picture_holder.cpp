/*
 * Test helpers for streaming pictures through components. TPictureHolder is described with two
 * object properties, Picture and Fill, so streamOf can write a holder and holderFrom can read one
 * back. StreamBuilder assembles such a stream by hand: a header naming TPictureHolder with an
 * empty component name, then property names each followed by a tagged value, closed by finish.
 * samplePhoto, lengthPrefixed and pictureData produce the images and picture data the tests feed
 * in.
 */
#include "tests/poremi_render_raster/picture_holder.h"

#include "document/stream/class_declaration.h"
#include "document/stream/class_registry.h"
#include "document/stream/component_stream.h"

#include <QtCore/QBuffer>

namespace poremi::test {

const ClassInfo& TPictureHolder::staticClassInfo()
{
    // Built once on the first call; later calls return the same description.
    static const ClassInfo info = describeClass<TPictureHolder, TComponent>("TPictureHolder", [](auto& c) {
        c.object("Picture", &TPictureHolder::picture);
        c.object("Fill", &TPictureHolder::fill);
    });
    return info;
}

QByteArray streamOf(const TComponent& component)
{
    return componentStreamBytes(component);
}

std::unique_ptr<TPictureHolder> holderFrom(const QByteArray& stream)
{
    // Registered before reading, since the stream names the holder's class.
    RegisterClass<TPictureHolder>();
    auto holder = std::make_unique<TPictureHolder>();
    // QBuffer needs a non-const array, hence the local copy.
    QByteArray copy = stream;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ReadComponent(buffer, *holder);
    return holder;
}

namespace {

void shortString(QByteArray& out, const char* text)
{
    const QByteArray b(text);
    // One length byte, then the text bytes without a terminator.
    out.append(char(b.size()));
    out.append(b);
}

}  // namespace

StreamBuilder::StreamBuilder()
{
    bytes_ = "TPF0";
    shortString(bytes_, "TPictureHolder");
    shortString(bytes_, "");
}

StreamBuilder& StreamBuilder::name(const char* property)
{
    shortString(bytes_, property);
    return *this;
}

StreamBuilder& StreamBuilder::int8(int v)
{
    bytes_.append(char(2));
    bytes_.append(char(v));
    return *this;
}

StreamBuilder& StreamBuilder::int32(std::int32_t v)
{
    bytes_.append(char(4));
    // Little-endian: 0x01020304 is appended as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes_.append(char((std::uint32_t(v) >> (8 * i)) & 0xFF));
    return *this;
}

StreamBuilder& StreamBuilder::ident(const char* text)
{
    bytes_.append(char(7));
    shortString(bytes_, text);
    return *this;
}

StreamBuilder& StreamBuilder::binary(const QByteArray& bytes)
{
    bytes_.append(char(10));
    const auto n = std::uint32_t(bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes_.append(char((n >> (8 * i)) & 0xFF));
    bytes_.append(bytes);
    return *this;
}

QByteArray StreamBuilder::finish() const
{
    // bytes_ is left as it is, so finish can be called more than once.
    return bytes_ + QByteArray(2, '\0');
}

QImage samplePhoto()
{
    QImage image(16, 12, QImage::Format_BGR888);
    // Channel values peak at 240, 220 and 208, all within 0…255.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(x * 16, y * 20, (x + y) * 8));
    return image;
}

QByteArray lengthPrefixed(const QByteArray& file, int extra)
{
    QByteArray out(4, '\0');
    // The count is the file size plus extra, so it can state more bytes than actually follow.
    const auto n = std::uint32_t(file.size() + extra);
    for (int i = 0; i < 4; ++i)
        out[i] = char((n >> (8 * i)) & 0xFF);
    return out + file;
}

QByteArray pictureData(const char* className, const QByteArray& savedForm)
{
    QByteArray out;
    out.append(char(qstrlen(className)));
    out.append(className);
    return out + savedForm;
}

}  // namespace poremi::test
