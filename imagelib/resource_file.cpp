/*
 * Finds named entries in a 32-bit resource file and copies out their data. ResourceId turns a type
 * or name string into an ordinal or a text. findResource() walks the entries from offset 0 and
 * matches the type first, then the name. TResStream picks the file in the resource folder, maps
 * it, and keeps a copy of the entry it found. The folder can be overridden by setResourceFolder();
 * an empty override means the executable's folder.
 */
#include "imagelib/resource_file.h"

#include "base/format.h"
#include "base/native_path.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstdint>

namespace poremi {

EResNotFound::EResNotFound(const QString& name)
    : Exception(format(QStringLiteral("%s リソースが見つかりません"), {name}))
{
}

ResourceId ResourceId::ofType(const QString& type)
{
    if (type.compare(QLatin1String("RT_BITMAP"), Qt::CaseInsensitive) == 0)
        return ofOrdinal(2);
    if (type.compare(QLatin1String("RT_ICON"), Qt::CaseInsensitive) == 0)
        return ofOrdinal(3);
    return ofText(type);
}

ResourceId ResourceId::ofName(const QString& name)
{
    bool isNumber = false;
    // Only a "#" followed by digits gives a number; "#70000" exceeds 16 bits and "#abc" fails to
    // parse, so both stay texts.
    const uint ordinal = name.startsWith(QLatin1Char('#')) ? name.mid(1).toUInt(&isNumber) : 0;
    if (isNumber && ordinal <= 0xFFFF)
        return ofOrdinal(quint16(ordinal));
    return ofText(name);
}

namespace {

// The caller must ensure four bytes lie at the offset; bytes are joined little-endian.
std::uint32_t read32(QByteArrayView bytes, std::int64_t at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

std::uint16_t read16(QByteArrayView bytes, std::int64_t at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return std::uint16_t(b[0] | b[1] << 8);
}

std::int64_t round4(std::int64_t x)
{
    // 13 rounds to 16; 16 stays 16.
    return (x + 3) & ~std::int64_t(3);
}

// Whether the identifier at `at` (inside the header, which ends at `end`) matches, and where
// the field after it starts; nullopt when the field runs past the header.
std::optional<std::int64_t> matchField(QByteArrayView file, std::int64_t at, std::int64_t end, const ResourceId& wanted,
                                       bool& matches)
{
    if (at + 2 > end)
        return std::nullopt;
    // 0xFFFF marks a two-byte ordinal; anything else starts a zero-terminated UTF-16 text.
    if (read16(file, at) == 0xFFFF) {
        if (at + 4 > end)
            return std::nullopt;
        // An ordinal never matches a wanted text, and a text never matches a wanted ordinal.
        matches = wanted.ordinal && read16(file, at + 2) == *wanted.ordinal;
        return at + 4;
    }
    QString text;
    std::int64_t p = at;
    for (;; p += 2) {
        if (p + 2 > end)
            return std::nullopt;
        const char16_t c = read16(file, p);
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    matches = !wanted.ordinal && text.compare(wanted.text, Qt::CaseInsensitive) == 0;
    // The returned offset is just past the terminator, where the name field begins.
    return p + 2;
}

}  // namespace

QByteArray findResource(QByteArrayView file, const ResourceId& type, const ResourceId& name, const QString& nameForMessage)
{
    const std::int64_t size = file.size();
    std::int64_t entry = 0;
    while (entry + 8 <= size) {
        // Sizes are unsigned 32-bit values widened to 64 bits, so they can never be negative, and
        // the sums below cannot overflow.
        const std::int64_t dataSize = read32(file, entry);
        const std::int64_t headerSize = read32(file, entry + 4);
        const std::int64_t headerEnd = entry + headerSize;
        const std::int64_t dataStart = entry + round4(headerSize);
        // A header under 8 bytes, or any part running past the file, stops the walk. Since every
        // entry advances by at least 8 bytes, the walk always ends.
        if (headerSize < 8 || headerEnd > size || dataStart + dataSize > size)
            break;
        bool typeMatches = false;
        bool nameMatches = false;
        const auto afterType = matchField(file, entry + 8, headerEnd, type, typeMatches);
        // The name is parsed only after the type matches; a field that runs past the header counts
        // as no match.
        if (afterType && typeMatches && matchField(file, *afterType, headerEnd, name, nameMatches) && nameMatches)
            return file.sliced(qsizetype(dataStart), qsizetype(dataSize)).toByteArray();
        // With a 30-byte header and 5 data bytes at offset 0, the data starts at 32 and the next
        // entry at 40.
        entry = dataStart + round4(dataSize);
    }
    throw EResNotFound(nameForMessage);
}

namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

}  // namespace

QString resourceFolder()
{
    // An empty override means the executable's folder.
    return folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
}

void setResourceFolder(const QString& folder)
{
    folderOverride() = folder;
}

TResStream::TResStream(const QString& resFile, const QString& type, const QString& name)
{
    const QDir folder(resourceFolder());
    QString path = resFile.isEmpty() ? QString() : folder.filePath(toNativePath(resFile));
    // A missing or unnamed file falls back to Images.res in the same folder.
    if (path.isEmpty() || !QFile::exists(path))
        path = folder.filePath(defaultResourceFileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EResNotFound(name);
    // Mapped, not read: only the entry found is copied.
    const uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    const QByteArrayView bytes = mapped ? QByteArrayView(mapped, file.size()) : QByteArrayView();
    // findResource copies the entry, so bytes_ stays valid after the file and its mapping close
    // when the constructor returns.
    bytes_ = findResource(bytes, ResourceId::ofType(type), ResourceId::ofName(name), name);
}

}  // namespace poremi
