#pragma once
// An M3U playlist: its entries' paths with, from "#EXTINF" lines or from the files' own tags,
// their titles and lengths. ".m3u8" files are UTF-8; an ".m3u" is UTF-8 when its bytes are
// valid UTF-8, else CP932.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace poremi {

class TM3UFileInfo {
public:
    // Larger files are not playlists.
    static constexpr qint64 kMaxFileSize = qint64(16) << 20;

    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }

    // True when the file is a plain file that could be read and holds at least one entry.
    bool read();

    int count() const { return int(paths_.size()); }
    // Entries count from 1; outside, an empty text and 0.
    QString path(int i) const;
    QString title(int i) const;
    QString lengthText(int i) const;
    int length(int i) const;  // the length text as a number of seconds, 0 when not a number

    // The playlist's text, NULs as blanks, read as above.
    static QString decode(const QByteArray& bytes, bool utf8Only);

private:
    void readLines(const QString& text);
    void finishEntry();
    QString resolved(const QString& entry) const;

    QString fileName_;
    QStringList paths_;
    QStringList titles_;
    QStringList lengths_;
    QString pendingPath_;
    QString pendingTitle_;
    QString pendingLength_;
    bool titlePending_ = false;
};

}  // namespace poremi
