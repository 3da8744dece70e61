/*
 * Reads a wizard text's caption as one of a fixed set of prefixes followed by a track number or an
 * "a～b" range. From that it answers two questions: which music information text the caption takes,
 * and how many input fields a list of objects asks for. Both answers go through the same parser,
 * so they agree on which captions count. A track number that does not parse becomes -1, which the
 * callers read as no range.
 */
#include "templates/caption_binding.h"

#include "document/model/object_list.h"
#include "music/album_conversion.h"
#include "music/music_info.h"
#include "objects/wizard_text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace poremi {
namespace {

// Only this many characters after the prefix are read as the range, so an overlong caption is cut
// before it is parsed.
constexpr qsizetype kMaxRangeLength = 255;

// A caption is matched by the first prefix it starts with, so each longer prefix stands before any
// shorter one it begins with; the one-character track prefix must come after the three prefixes
// that start with it.
const std::array<std::pair<const char16_t*, CaptionGroup>, 9>& prefixes() {
    static const std::array<std::pair<const char16_t*, CaptionGroup>, 9> table{{
        {u"タイトル", CaptionGroup::AlbumTitle},
        {u"アーティスト名裏", CaptionGroup::Artist},
        {u"アーティスト名", CaptionGroup::Artist},
        {u"曲名表", CaptionGroup::TrackTitle},
        {u"曲名裏", CaptionGroup::TrackTitle},
        {u"曲名", CaptionGroup::TrackTitle},
        {u"曲", CaptionGroup::TrackTitle},
        {u"演奏時間", CaptionGroup::Time},
        {u"アルバム名", CaptionGroup::AlbumName},
    }};
    return table;
}

// Gives -1 for anything that is not a whole number, including the empty rest after a bare prefix
// or after a trailing "～".
int trackNumber(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

// The tracks first…last that exist, in order, their values joined with one blank.
template <class Value>
QString rangeValue(const TMusicInfo& music, int first, int last, Value value) {
    QStringList values;
    // Track numbers below 1 start at 1, and the loop stops at the last track the music has; with
    // first 3, last 5 and 4 tracks it reads tracks 3 and 4, and a range whose last is below its
    // first gives an empty string.
    for (int track = std::max(first, 1); track <= last && track <= music.count(); ++track) {
        const QString text = value(music.item(track - 1));
        if (!text.isEmpty()) values << text;
    }
    return values.join(QLatin1Char(' '));
}

}  // namespace

std::optional<WizardCaption> parseWizardCaption(const QString& caption) {
    for (const auto& [prefix, group] : prefixes()) {
        const QString text = QString::fromUtf16(prefix);
        if (!caption.startsWith(text)) continue;
        const QString rest = caption.mid(text.size(), kMaxRangeLength);
        WizardCaption parsed{group};
        const qsizetype tilde = rest.indexOf(QChar(u'～'));
        // Only the first tilde splits the range: "曲名3～5" gives first 3 and last 5.
        if (tilde >= 0) {
            parsed.first = trackNumber(rest.left(tilde));
            parsed.last = trackNumber(rest.mid(tilde + 1));
        } else {
            parsed.first = parsed.last = trackNumber(rest);
        }
        return parsed;
    }
    return std::nullopt;
}

std::optional<QString> boundCaptionValue(const QString& caption, const TMusicInfo& music) {
    const std::optional<WizardCaption> parsed = parseWizardCaption(caption);
    if (!parsed) return std::nullopt;
    // A readable first number alone decides between album and track values; a range with an
    // unreadable last, such as "3～", still counts as tracks and then yields an empty string.
    const bool tracks = parsed->first >= 1;
    const int count = int(music.count());
    switch (parsed->group) {
    case CaptionGroup::AlbumTitle:
        if (!tracks) return music.title();
        return rangeValue(music, parsed->first, parsed->last, [](const TMusicRec& r) { return r.album; });
    case CaptionGroup::Artist:
        if (!tracks) return music.artist();
        return rangeValue(music, parsed->first, parsed->last, [](const TMusicRec& r) { return r.artist; });
    // Without a range, the titles of every track are joined.
    case CaptionGroup::TrackTitle: {
        const int first = tracks ? parsed->first : 1;
        const int last = tracks ? parsed->last : count;
        return rangeValue(music, first, last, [](const TMusicRec& r) { return r.title; });
    }
    case CaptionGroup::Time:
        if (!tracks) return std::nullopt;
        return rangeValue(music, parsed->first, parsed->last, [](const TMusicRec& r) { return SecondsToTimeText(r.length); });
    case CaptionGroup::AlbumName:
        if (!tracks) return std::nullopt;
        return rangeValue(music, parsed->first, parsed->last, [](const TMusicRec& r) { return r.album; });
    }
    // Reached only for a group value outside the enumeration.
    return std::nullopt;
}

WizardFieldCount CountWizardFields(const TDOList& objects) {
    WizardFieldCount count;
    for (TDrawObject* object : objects.items()) {
        const auto* input = dynamic_cast<const IDOWizardInput*>(object);
        if (!input || !input->wizInputEnable()) continue;
        const std::optional<WizardCaption> parsed = parseWizardCaption(input->wizInputCaption());
        if (!parsed) continue;
        // A range that ends before it starts, or starts before track 1, is no number of fields.
        const int fields = parsed->first < 1 ? 1 : std::max(parsed->last - parsed->first + 1, 0);
        switch (parsed->group) {
        case CaptionGroup::AlbumTitle: count.albumTitles += fields; break;
        case CaptionGroup::Artist: count.artists += fields; break;
        case CaptionGroup::TrackTitle: count.trackTitles += fields; break;
        case CaptionGroup::Time:
        case CaptionGroup::AlbumName: break;
        }
    }
    return count;
}

QString wizardFieldCountText(const WizardFieldCount& count) {
    return QStringLiteral("曲名%1項目  アーティスト名%2項目  アルバム名%3項目")
        .arg(count.trackTitles)
        .arg(count.artists)
        .arg(count.albumTitles);
}

}  // namespace poremi
