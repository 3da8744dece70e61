/*
 * Guesses a text file's encoding, trusting a UTF-8 byte-order mark first, then a clean UTF-8
 * decode, and falling back to CP932, and writes text back in the encoding it found.
 */
#include "base/text_file_encoding.h"

#include "base/text_codec.h"

#include <QtCore/QStringDecoder>

namespace poremi {

DecodedTextFile decodeTextFile(QByteArrayView bytes) {
    // The mark is dropped from the text; a file that holds only the mark gives empty UTF-8 text.
    if (bytes.startsWith("\xEF\xBB\xBF")) return {QString::fromUtf8(bytes.sliced(3)), TextFileEncoding::Utf8};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence sets hasError, and that alone sends the whole file to CP932.
    if (!utf8.hasError()) return {std::move(text), TextFileEncoding::Utf8};
    return {cp932::decode(bytes), TextFileEncoding::Cp932};
}

QByteArray encodeTextFile(const QString& text, TextFileEncoding encoding) {
    return encoding == TextFileEncoding::Utf8 ? text.toUtf8() : cp932::encode(text);
}

}  // namespace poremi
