/*
 * Reads an audio file's duration and tag texts through TagLib. read calls readAudio, which either
 * unwraps a MacBinary data fork into memory or opens the file by name, then takes the duration. It
 * then merges tag texts: ID3v1, then ID3v2 for MPEG files; RIFF INFO, then ID3v2 for WAV files;
 * TagLib's property map for anything else. Through TagTexts::takeFrom, each later tag overrides
 * the non-empty fields of the earlier ones. When no tag gives a title, read uses the file's base
 * name.
 */
#include "music/tags/mp3_file_info.h"

#include "music/tags/genre_names.h"
#include "music/tags/legacy_tag_text.h"
#include "music/tags/macbinary.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <taglib/apefooter.h>
#include <taglib/apetag.h>
#include <taglib/fileref.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mpegfile.h>
#include <taglib/taglib.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>

#include <filesystem>
#include <memory>

namespace poremi {
namespace {

// to8Bit(true) gives UTF-8, which fromStdString reads.
QString fromTagLib(const TagLib::String& text) { return QString::fromStdString(text.to8Bit(true)); }

QString joined(const TagLib::StringList& values) { return fromTagLib(values.toString(" / ")); }

TagTexts id3v1Texts(const TagLib::ID3v1::Tag& tag) {
    TagTexts texts;
    texts.title = fromTagLib(tag.title());
    texts.artist = fromTagLib(tag.artist());
    texts.album = fromTagLib(tag.album());
    texts.comment = fromTagLib(tag.comment());
    // A year of 0 means none and leaves the text empty.
    if (tag.year() > 0) texts.year = QString::number(tag.year());
    // 255 is how writers say "no genre".
    if (tag.genreNumber() != 255) texts.genre = id3v1GenreName(int(tag.genreNumber()));
    texts.trackNumber = int(tag.track());
    return texts;
}

TagTexts id3v2Texts(const TagLib::ID3v2::Tag& tag) {
    const TagLib::ID3v2::FrameListMap& frames = tag.frameListMap();
    const auto text = [&](const char* id) {
        const auto found = frames.find(id);
        // Only the first frame of an id is read; a missing or empty frame list gives an empty
        // text.
        return found == frames.end() || found->second.isEmpty() ? QString() : fromTagLib(found->second.front()->toString());
    };
    TagTexts texts;
    texts.title = text("TIT2");
    texts.artist = text("TPE1");
    texts.album = text("TALB");
    texts.comment = fromTagLib(tag.comment());
    texts.year = text("TDRC");
    texts.copyright = text("TCOP");
    texts.encoder = text("TENC");
    texts.source = text("TOAL");
    texts.software = text("TSSE");
    const auto genre = frames.find("TCON");
    if (genre != frames.end() && !genre->second.isEmpty()) {
        // All values of a TCON text frame pass through genreText, so "(17)" becomes a name.
        if (const auto* frame = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(genre->second.front())) {
            QStringList values;
            for (const TagLib::String& value : frame->fieldList()) values += fromTagLib(value);
            texts.genre = genreText(values);
        }
    }
    texts.trackNumber = int(tag.track());
    return texts;
}

// What the formats that name each text call the ten texts, in their order.
using TextNames = std::array<const char*, 10>;
// Position i of each name table fills the i-th pointer of TagTexts::fields.
constexpr TextNames kInfoNames = {"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "ICOP", "IENG", "ISRC", "ISFT"};
// Every other format through TagLib's common property names.
constexpr TextNames kPropertyNames = {"TITLE", "ARTIST",    "ALBUM",     "COMMENT",       "DATE",
                                      "GENRE", "COPYRIGHT", "ENCODEDBY", "ORIGINALALBUM", "ENCODING"};

template <typename Lookup>
TagTexts namedTexts(const TextNames& names, const Lookup& text) {
    TagTexts texts;
    const auto fields = TagTexts::fields(texts);
    for (std::size_t i = 0; i < names.size(); ++i) *fields[i] = text(names[i]);
    return texts;
}

TagTexts infoTexts(const TagLib::RIFF::Info::Tag& tag) {
    TagTexts texts = namedTexts(kInfoNames, [&](const char* id) { return fromTagLib(tag.fieldText(id)); });
    texts.trackNumber = int(tag.track());
    return texts;
}

TagTexts propertyTexts(const TagLib::PropertyMap& properties) {
    const auto text = [&](const char* key) {
        const auto found = properties.find(key);
        return found == properties.end() ? QString() : joined(found->second);
    };
    TagTexts texts = namedTexts(kPropertyNames, text);
    // A "3/12" track number gives 3; a text that is not a number gives 0.
    texts.trackNumber = text("TRACKNUMBER").section(u'/', 0, 0).toInt();
    return texts;
}

// A constant bit rate file lasts its audio bytes at that rate: from the first frame to the
// tags at the end.
int constantRateSeconds(TagLib::MPEG::File& file, int kilobitsPerSecond) {
    // For example, 4,000,000 audio bytes at 128 kbit/s give 4,000,000 × 8 / 128,000 = 250 seconds.
    // The result is truncated, and is 0 when no bytes remain.
    qint64 end = file.length();
    // The ID3v1 tag takes the last 128 bytes.
    if (file.hasID3v1Tag()) end -= 128;
    if (file.hasAPETag()) end -= file.APETag()->footer()->completeTagSize();
    const qint64 bytes = end - qint64(file.firstFrameOffset());
    // The product is done in qint64 so large files cannot overflow.
    return bytes > 0 ? int(bytes * 8 / (qint64(kilobitsPerSecond) * 1000)) : 0;
}

// A WAV file is one whatever its name says.
bool isRiffAudio(const QByteArray& start) { return start.startsWith("RIFF") && start.mid(8, 4) == "WAVE"; }

std::unique_ptr<TagLib::File> openMemory(TagLib::IOStream* stream, const QByteArray& data) {
    // A RIFF/WAVE start opens as WAV; anything else in memory is read as MPEG.
    if (isRiffAudio(data)) return std::make_unique<TagLib::RIFF::WAV::File>(stream);
#if TAGLIB_MAJOR_VERSION >= 2
    return std::make_unique<TagLib::MPEG::File>(stream);
#else
    return std::make_unique<TagLib::MPEG::File>(stream, TagLib::ID3v2::FrameFactory::instance());
#endif
}

}  // namespace

// Non-empty texts of the later tag replace this one's; its track number replaces this one's only
// when positive.
void TagTexts::takeFrom(const TagTexts& later) {
    const auto mine = fields(*this);
    const auto theirs = fields(later);
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (!theirs[i]->isEmpty()) *mine[i] = *theirs[i];
    if (later.trackNumber > 0) trackNumber = later.trackNumber;
}

bool TMP3FileInfo::read() {
    duration_ = 0;
    // Both values are reset, so a failed read leaves duration 0 and empty texts.
    texts_ = TagTexts();
    if (!readAudio()) return false;
    if (texts_.title.isEmpty()) texts_.title = QFileInfo(fileName_).completeBaseName();
    return true;
}

// Sets nothing unless it returns true.
bool TMP3FileInfo::readAudio() {
    // Reapplies the current encoding; the first call also installs TagLib's handlers.
    useLegacyTagEncoding(legacyTagEncoding());
    // Pipes and devices could block or never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(QFile::encodeName(fileName_).toStdString(), error)) return false;
    QFile in(fileName_);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray start = in.read(kMacBinaryHeaderSize);
    const std::optional<ByteRange> fork = macBinaryDataFork(start, in.size());

    // Declared before owned, so owned is destroyed first and the TagLib file never outlives the
    // stream it reads.
    std::unique_ptr<TagLib::ByteVectorStream> memory;
    std::unique_ptr<TagLib::File> owned;
    TagLib::FileRef byName;
    TagLib::File* file = nullptr;
    if (fork) {
        // The fork is read whole into memory, so one over kMaxWrappedAudio is refused.
        if (fork->length > kMaxWrappedAudio || !in.seek(fork->offset)) return false;
        const QByteArray data = in.read(fork->length);
        memory = std::make_unique<TagLib::ByteVectorStream>(TagLib::ByteVector(data.constData(), unsigned(data.size())));
        owned = openMemory(memory.get(), data);
        file = owned.get();
    } else {
        // The file is closed before TagLib opens it again by name.
        in.close();
        const QByteArray name = QFile::encodeName(fileName_);
        // A RIFF/WAVE start forces the WAV reader whatever the extension; otherwise FileRef
        // chooses by the name.
        byName = isRiffAudio(start) ? TagLib::FileRef(new TagLib::RIFF::WAV::File(name.constData()))
                                    : TagLib::FileRef(name.constData());
        file = byName.file();
    }
    // Files TagLib cannot read, without audio properties, or with no sample rate are refused.
    if (!file || !file->isValid() || !file->audioProperties() || file->audioProperties()->sampleRate() <= 0) return false;
    // Milliseconds are truncated to whole seconds.
    duration_ = file->audioProperties()->lengthInMilliseconds() / 1000;

    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
        // Without a Xing header and with a known bit rate, the duration is recomputed from the
        // audio byte count.
        if (!mpeg->audioProperties()->xingHeader() && mpeg->audioProperties()->bitrate() > 0)
            duration_ = constantRateSeconds(*mpeg, mpeg->audioProperties()->bitrate());
        if (mpeg->hasID3v1Tag()) texts_.takeFrom(id3v1Texts(*mpeg->ID3v1Tag()));
        if (mpeg->hasID3v2Tag()) texts_.takeFrom(id3v2Texts(*mpeg->ID3v2Tag()));
    } else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) {
        if (wav->hasInfoTag()) texts_.takeFrom(infoTexts(*wav->InfoTag()));
        if (wav->hasID3v2Tag()) texts_.takeFrom(id3v2Texts(*wav->ID3v2Tag()));
    } else {
        texts_.takeFrom(propertyTexts(file->properties()));
    }
    return true;
}

}  // namespace poremi
