#pragma once
// What a source of music information (a CD's text, a folder of audio files, a playlist) hands
// over: an album title and artist and the tracks in order, lengths in whole seconds.

#include <QtCore/QList>
#include <QtCore/QString>

namespace poremi {

struct TMusicRec {
    QString album;  // from a file tag; empty from CD text and playlists
    QString title;
    QString artist;
    int length = 0;  // whole seconds; 0 or less is unknown
};

class TMusicInfo {
public:
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    const QString& artist() const { return artist_; }
    void setArtist(const QString& artist) { artist_ = artist; }

    qsizetype count() const { return tracks_.size(); }
    TMusicRec item(qsizetype i) const { return tracks_.at(i); }
    void setItem(qsizetype i, const TMusicRec& track) { tracks_[i] = track; }
    void add(const TMusicRec& track) { tracks_.append(track); }

private:
    QList<TMusicRec> tracks_;
    QString title_;
    QString artist_;
};

}  // namespace poremi
