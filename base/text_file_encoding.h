#pragma once
// The encoding of a text file the user hands us: UTF-8 when it starts with a byte-order mark
// or its bytes are valid UTF-8, CP932 otherwise.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace poremi {

enum class TextFileEncoding { Cp932, Utf8 };

struct DecodedTextFile {
    QString text;
    TextFileEncoding encoding = TextFileEncoding::Cp932;
};

DecodedTextFile decodeTextFile(QByteArrayView bytes);
// Without a byte-order mark; characters CP932 cannot hold become '?'.
QByteArray encodeTextFile(const QString& text, TextFileEncoding encoding);

}  // namespace poremi
