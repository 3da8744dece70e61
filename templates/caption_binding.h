#pragma once
// The input caption of a wizard text read as a prefix and an optional track range, and the
// music information it takes: "タイトル", "アーティスト名" and "曲名" take the album's texts
// without a range and the tracks' with one; "演奏時間" and "アルバム名" take only tracks.

#include <QtCore/QString>

#include <optional>

namespace poremi {

class TDOList;
class TMusicInfo;

enum class CaptionGroup { AlbumTitle, Artist, TrackTitle, Time, AlbumName };

struct WizardCaption {
    CaptionGroup group = CaptionGroup::AlbumTitle;
    // Track numbers from 1; -1 where the caption holds no whole number.
    int first = -1;
    int last = -1;
};

// The longer prefixes are tried before the shorter ones they begin with; nothing when the
// caption begins with none. The range is the rest, "a～b" or one number.
std::optional<WizardCaption> parseWizardCaption(const QString& caption);

// The text the caption takes from the music information; nothing when it binds to nothing.
// Values of a range are joined with one blank, empty ones left out.
std::optional<QString> boundCaptionValue(const QString& caption, const TMusicInfo& music);

struct WizardFieldCount {
    int trackTitles = 0;
    int artists = 0;
    int albumTitles = 0;
};

// The input items among the objects by what they take: a range counts its tracks, a caption
// without one counts 1; time and album-name captions are not counted.
WizardFieldCount CountWizardFields(const TDOList& objects);
// "曲名%d項目  アーティスト名%d項目  アルバム名%d項目".
QString wizardFieldCountText(const WizardFieldCount& count);

}  // namespace poremi
