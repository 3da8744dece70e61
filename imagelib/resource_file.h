#pragma once
// The program's picture resources: entries of a 32-bit resource file ("Images.res" beside the
// executable by default), each with a type and a name given as an ordinal or a text.
//
// Entry layout (little-endian), from offset 0 to the end of the file:
//   DataSize (4), HeaderSize (4, counted from DataSize), Type, Name (each 0xFFFF and a 16-bit
//   ordinal, or a zero-terminated UTF-16 text), the rest of the header unused; the data starts
//   at the entry + HeaderSize rounded up to 4, the next entry at the entry + round4(HeaderSize)
//   + round4(DataSize).

#include "base/error.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <optional>

namespace poremi {

// Format("%s リソースが見つかりません", [name]).
class EResNotFound : public Exception {
public:
    explicit EResNotFound(const QString& name);
};

inline const QString defaultResourceFileName = QStringLiteral("Images.res");

// A resource type or name: an ordinal, or a text compared ignoring case.
struct ResourceId {
    std::optional<quint16> ordinal;
    QString text;

    static ResourceId ofOrdinal(quint16 ordinal) { return {ordinal, {}}; }
    static ResourceId ofText(const QString& text) { return {std::nullopt, text}; }
    // "RT_BITMAP" is ordinal 2, "RT_ICON" ordinal 3, every other type its text.
    static ResourceId ofType(const QString& type);
    // "#123" is ordinal 123, as the platform writes ordinals in texts; else the text.
    static ResourceId ofName(const QString& name);
};

// The data of the first entry whose type and name match. An entry that does not fit in the
// file ends the walk; no match raises EResNotFound with nameForMessage.
QByteArray findResource(QByteArrayView file, const ResourceId& type, const ResourceId& name, const QString& nameForMessage);

// The folder that resource files are relative to: the executable's, unless the application or
// a test set another one.
QString resourceFolder();
void setResourceFolder(const QString& folder);

// A read-only stream over one resource: from resFile (relative to the resource folder) when it
// is given and exists, else from the program's own resources ("Images.res").
class TResStream {
public:
    TResStream(const QString& resFile, const QString& type, const QString& name);

    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

}  // namespace poremi
