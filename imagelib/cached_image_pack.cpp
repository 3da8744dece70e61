/*
 * Keeps decoded pictures in entries_, a vector ordered from least to most recently used. getImage
 * and storePicture both go through cachePicture, which either moves a hit to the end or appends a
 * new slot and trims the front to the limit.
 */
#include "imagelib/cached_image_pack.h"

#include "document/stream/class_declaration.h"

#include <algorithm>

namespace poremi {

const ClassInfo& TCachedImagePack::staticClassInfo()
{
    static const ClassInfo info = describeClass<TCachedImagePack, TImagePack>("TCachedImagePack", [](auto&) {});
    return info;
}

TCachedImagePack::TCachedImagePack(TComponent* owner) : TImagePack(owner) {}

void TCachedImagePack::getImage(TPicture& picture, int index)
{
    // An invalid index leaves picture empty.
    picture.clear();
    if (isInvalidIndex(index))
        return;
    TPictureEx& cached = cachePicture(index);
    if (!cached.hasGraphic()) {
        try {
            loadImage(cached, index);
        } catch (const std::exception&) {
            setErrorPicture(cached);
        }
    }
    picture.assign(cached);
}

void TCachedImagePack::clearCache()
{
    entries_.clear();
}

void TCachedImagePack::clearAndNotify()
{
    clearCache();
    changed();
}

TPictureEx& TCachedImagePack::cachePicture(int index)
{
    // The search runs from the most recent end. On a hit, hit.base() points one past the match, so
    // prev gives the match, and rotate moves it to the back with the rest kept in order.
    const auto hit = std::find_if(entries_.rbegin(), entries_.rend(), [index](const Entry& e) { return e.index == index; });
    if (hit != entries_.rend()) {
        const auto at = std::prev(hit.base());
        std::rotate(at, std::next(at), entries_.end());
        return *entries_.back().picture;
    }
    entries_.push_back({index, std::make_unique<TPictureEx>()});
    // The new entry is last and the limit is at least 1, so only older entries are dropped.
    trimTo(std::size_t(cacheLimit_));
    return *entries_.back().picture;
}

void TCachedImagePack::storePicture(const TPicture& picture, int index)
{
    cachePicture(index).assign(picture);
}

void TCachedImagePack::setCacheLimit(std::uint16_t limit)
{
    // A limit of 0 becomes 1.
    cacheLimit_ = std::max<int>(1, limit);
    trimTo(std::size_t(cacheLimit_));
}

std::vector<int> TCachedImagePack::cachedIndices() const
{
    std::vector<int> indices;
    for (const Entry& e : entries_)
        indices.push_back(e.index);
    return indices;
}

void TCachedImagePack::trimTo(std::size_t limit)
{
    // Drops the oldest entries from the front: 5 entries with limit 3 lose the first 2.
    if (entries_.size() > limit)
        entries_.erase(entries_.begin(), entries_.begin() + std::ptrdiff_t(entries_.size() - limit));
}

}  // namespace poremi
