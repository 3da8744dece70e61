/*
 * Describes the streamed properties of tracks, of the track collection and of the album through
 * describeClass. It also gives the exact comparisons and a track insert that can copy an existing
 * track.
 */
#include "music/album_info.h"

#include "document/stream/class_declaration.h"

namespace poremi {

const ClassInfo& TTrackInfo::staticClassInfo() {
    // A track is described as a collection item with four string properties, each bound to its
    // getter and setter.
    static const ClassInfo info = describeClass<TTrackInfo, TCollectionItem>("TTrackInfo", [](auto& d) {
        d.string("Title", &TTrackInfo::title, &TTrackInfo::setTitle);
        d.string("Artist", &TTrackInfo::artist, &TTrackInfo::setArtist);
        d.string("Time", &TTrackInfo::time, &TTrackInfo::setTime);
        d.string("Album", &TTrackInfo::album, &TTrackInfo::setAlbum);
    });
    return info;
}

bool TTrackInfo::sameAs(const TTrackInfo& other) const {
    // All four texts are compared exactly, so case and blanks count as differences.
    return title_ == other.title_ && artist_ == other.artist_ && time_ == other.time_ && album_ == other.album_;
}

const ClassInfo& TTracks::staticClassInfo() {
    static const ClassInfo info = describeClass<TTracks, TCollection>("TTracks");
    return info;
}

TTrackInfo& TTracks::insert(qsizetype index, const TTrackInfo* source) {
    TTrackInfo& track = CollectionOf<TTrackInfo>::insert(index);
    // A null source leaves the inserted track blank. Otherwise the track takes the source's values
    // through assign.
    if (source) track.assign(*source);
    return track;
}

const ClassInfo& TAlbumInfo::staticClassInfo() {
    // The track count is derived and never streamed.
    static const ClassInfo info = describeClass<TAlbumInfo, TComponent>("TAlbumInfo", [](auto& d) {
        d.string("Title", &TAlbumInfo::title, &TAlbumInfo::setTitle);
        d.string("Artist", &TAlbumInfo::artist, &TAlbumInfo::setArtist);
        // The cast selects the non-const tracks() overload, so the description gets the member
        // function that returns the collection it can change.
        d.object("Tracks", static_cast<TTracks& (TAlbumInfo::*)()>(&TAlbumInfo::tracks));
    });
    return info;
}

void TAlbumInfo::clear() {
    title_.clear();
    artist_.clear();
    tracks_.clear();
}

bool TAlbumInfo::sameAs(const TAlbumInfo& other) const {
    // Comparing the counts first keeps the loop below within both collections.
    if (title_ != other.title_ || artist_ != other.artist_ || tracks_.count() != other.tracks_.count()) return false;
    for (qsizetype i = 0; i < tracks_.count(); ++i)
        if (!tracks_[i].sameAs(other.tracks_[i])) return false;
    return true;
}

}  // namespace poremi
