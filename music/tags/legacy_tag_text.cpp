/*
 * Decodes the bytes of tag fields that carry no encoding, and plugs that decoding into TagLib. The
 * three handler classes all forward to parseLegacy, which reads the encoding stored in
 * currentEncoding. useLegacyTagEncoding installs the handlers on its first call, and on every call
 * sets the encoding used by later reads.
 */
#include "music/tags/legacy_tag_text.h"

#include "base/text_codec.h"

#include <QtCore/QStringDecoder>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>

#include <atomic>

namespace poremi {
namespace {

// Atomic, so a change made on one thread and a read inside a TagLib handler on another do not
// race.
std::atomic<LegacyTagEncoding> currentEncoding{LegacyTagEncoding::Japanese};

// The decoded text goes back to TagLib through UTF-8, so no character is lost.
TagLib::String toTagLib(const QString& text) { return TagLib::String(text.toStdString(), TagLib::String::UTF8); }

TagLib::String parseLegacy(const TagLib::ByteVector& data) {
    return toTagLib(decodeLegacyTagText(QByteArrayView(data.data(), qsizetype(data.size())), currentEncoding.load()));
}

class Id3v1Texts final : public TagLib::ID3v1::StringHandler {
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override { return parseLegacy(data); }
};

class Id3v2Latin1Texts final : public TagLib::ID3v2::Latin1StringHandler {
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override { return parseLegacy(data); }
};

class InfoTexts final : public TagLib::RIFF::Info::StringHandler {
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override { return parseLegacy(data); }
};

}  // namespace

QString decodeLegacyTagText(QByteArrayView bytes, LegacyTagEncoding encoding) {
    const qsizetype nul = bytes.indexOf('\0');
    // Fixed-size fields padded with NULs are cut at the first NUL.
    if (nul >= 0) bytes = bytes.first(nul);
    QString text;
    if (encoding == LegacyTagEncoding::Latin1) {
        text = QString::fromLatin1(bytes);
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes);
        // The decoder is stateless, so any invalid UTF-8 sequence sends the whole field to CP932.
        if (utf8.hasError()) text = cp932::decode(bytes);
    }
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    text.truncate(end);
    return text;
}

void useLegacyTagEncoding(LegacyTagEncoding encoding) {
    // Handlers are installed once and live for the process: TagLib keeps only their address.
    static const bool installed = [] {
        static const Id3v1Texts id3v1;
        static const Id3v2Latin1Texts id3v2;
        static const InfoTexts info;
        TagLib::ID3v1::Tag::setStringHandler(&id3v1);
        TagLib::ID3v2::Tag::setLatin1StringHandler(&id3v2);
        TagLib::RIFF::Info::Tag::setStringHandler(&info);
        return true;
    }();
    (void)installed;
    currentEncoding = encoding;
}

LegacyTagEncoding legacyTagEncoding() { return currentEncoding.load(); }

}  // namespace poremi
