#pragma once
// The tags and playing time of one audio file: MP3 (ID3v1, ID3v2), WAV (RIFF INFO and an ID3
// chunk), MacBinary-wrapped files, and the other formats TagLib reads (FLAC, Ogg, MP4, APE…).

#include <QtCore/QString>
#include <array>

namespace poremi {

// The texts of a file's tags; a later tag's non-empty text replaces an earlier one's.
struct TagTexts {
    QString title;
    QString artist;
    QString album;
    QString comment;
    QString year;
    QString genre;
    QString copyright;
    QString encoder;
    QString source;
    QString software;
    int trackNumber = 0;  // 0 when no tag numbers the track

    void takeFrom(const TagTexts& later);
    // The ten texts in the order above.
    template <typename Texts>
    static auto fields(Texts& texts) {
        return std::array{&texts.title, &texts.artist,    &texts.album,   &texts.comment, &texts.year,
                          &texts.genre, &texts.copyright, &texts.encoder, &texts.source,  &texts.software};
    }
};

class TMP3FileInfo {
public:
    // The largest MacBinary data fork read; larger wrapped files are not read.
    static constexpr qint64 kMaxWrappedAudio = qint64(256) << 20;

    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }

    // True when the file is a plain file holding audio of a known format; one without a title tag is
    // then titled by its name. False (and nothing set) for anything else.
    bool read();

    int duration() const { return duration_; }  // whole seconds, 0 when unknown
    const TagTexts& texts() const { return texts_; }
    const QString& title() const { return texts_.title; }
    const QString& artist() const { return texts_.artist; }
    const QString& album() const { return texts_.album; }
    const QString& comment() const { return texts_.comment; }
    const QString& year() const { return texts_.year; }
    const QString& genre() const { return texts_.genre; }
    const QString& copyright() const { return texts_.copyright; }
    const QString& encoder() const { return texts_.encoder; }
    const QString& source() const { return texts_.source; }
    const QString& software() const { return texts_.software; }
    int trackNumber() const { return texts_.trackNumber; }

private:
    bool readAudio();

    QString fileName_;
    int duration_ = 0;
    TagTexts texts_;
};

}  // namespace poremi
