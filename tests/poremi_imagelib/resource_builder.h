#pragma once
// Writes resource files entry by entry, as the resource compiler lays them out.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <variant>

namespace poremi::test {

using ResourceKey = std::variant<std::uint16_t, QString>;

class ResourceFileBuilder {
public:
    // extraHeader adds unused header bytes after the name.
    ResourceFileBuilder& add(const ResourceKey& type, const ResourceKey& name, const QByteArray& data, int extraHeader = 0);
    // Raw bytes (a hostile header, say).
    ResourceFileBuilder& addRaw(const QByteArray& bytes);
    const QByteArray& bytes() const { return bytes_; }
    // Writes the file; false when it cannot be written.
    bool save(const QString& path) const;

private:
    QByteArray bytes_;
};

// A little-endian 32-bit value.
QByteArray le32(std::uint32_t value);

}  // namespace poremi::test
