/*
 * Builds a resource file in memory, one entry at a time. Each entry starts with a header: the data
 * size, the header size, the type key, the name key and optional filler. The data follows, and
 * both the header and the data are padded to a multiple of four bytes so the next entry starts
 * aligned. addRaw appends bytes without any layout, and tests combine it with le32 to craft broken
 * headers. save writes the collected bytes to a file.
 */
#include "tests/poremi_imagelib/resource_builder.h"

#include <QtCore/QFile>

namespace poremi::test {

// Lowest byte first. For example, 0x01020304 becomes the bytes 04 03 02 01.
QByteArray le32(std::uint32_t value)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((value >> (8 * i)) & 0xFF);
    return out;
}

namespace {

void append16(QByteArray& out, std::uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

// An ordinal key is written as the marker 0xFFFF followed by the number. A text key is written as
// UTF-16 little-endian units ending in a zero unit. For example, "A" becomes 41 00 00 00.
QByteArray keyBytes(const ResourceKey& key)
{
    QByteArray out;
    if (const auto* ordinal = std::get_if<std::uint16_t>(&key)) {
        append16(out, 0xFFFF);
        append16(out, *ordinal);
        return out;
    }
    for (QChar c : std::get<QString>(key))
        append16(out, c.unicode());
    append16(out, 0);
    return out;
}

void padTo4(QByteArray& out)
{
    while (out.size() % 4 != 0)
        out.append('\0');
}

}  // namespace

// The header size is 8, for the two size fields, plus the key and filler bytes, counted before
// padding. For example, type 2 with name "A" gives 4 + 4 bytes of keys, so the header size is 16.
// The data size is the unpadded length of the data.
ResourceFileBuilder& ResourceFileBuilder::add(const ResourceKey& type, const ResourceKey& name, const QByteArray& data,
                                              int extraHeader)
{
    const QByteArray ids = keyBytes(type) + keyBytes(name) + QByteArray(extraHeader, '\x5A');
    bytes_ += le32(std::uint32_t(data.size())) + le32(std::uint32_t(8 + ids.size())) + ids;
    // The first padding places the data on a four-byte boundary. The second does the same for the
    // next entry's header.
    padTo4(bytes_);
    bytes_ += data;
    padTo4(bytes_);
    return *this;
}

ResourceFileBuilder& ResourceFileBuilder::addRaw(const QByteArray& bytes)
{
    bytes_ += bytes;
    return *this;
}

// Returns false if the file cannot be opened or if fewer bytes are written than were built.
bool ResourceFileBuilder::save(const QString& path) const
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes_) == bytes_.size();
}

}  // namespace poremi::test
