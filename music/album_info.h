#pragma once
// The album record the user edits and the album database keeps: a title, an artist and the
// tracks, each with its title, artist, playing time as text ("m:ss") and album.

#include "document/stream/collection.h"
#include "document/stream/component.h"

namespace poremi {

class TTrackInfo : public TCollectionItem {
    POREMI_PERSISTENT(TTrackInfo)
public:
    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    const QString& artist() const { return artist_; }
    void setArtist(const QString& artist) { artist_ = artist; }
    // Normally "m:ss"; whatever the user typed otherwise.
    const QString& time() const { return time_; }
    void setTime(const QString& time) { time_ = time; }
    // Differs from the album's own title in compilations.
    const QString& album() const { return album_; }
    void setAlbum(const QString& album) { album_ = album; }

    bool sameAs(const TTrackInfo& other) const;

private:
    QString title_;
    QString artist_;
    QString time_;
    QString album_;
};

class TTracks : public CollectionOf<TTrackInfo> {
    POREMI_PERSISTENT(TTracks)
public:
    // A blank track at index, a copy of source when one is given.
    TTrackInfo& insert(qsizetype index, const TTrackInfo* source = nullptr);
};

class TAlbumInfo : public TComponent {
    POREMI_PERSISTENT(TAlbumInfo)
public:
    explicit TAlbumInfo(TComponent* owner = nullptr) : TComponent(owner) {}

    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    const QString& artist() const { return artist_; }
    void setArtist(const QString& artist) { artist_ = artist; }
    int trackCount() const { return int(tracks_.count()); }
    TTracks& tracks() { return tracks_; }
    const TTracks& tracks() const { return tracks_; }
    void setTracks(const TTracks& tracks) { tracks_.assign(tracks); }

    void clear();
    // Same title, artist and tracks, compared exactly.
    bool sameAs(const TAlbumInfo& other) const;

private:
    QString title_;
    QString artist_;
    TTracks tracks_;
};

}  // namespace poremi
