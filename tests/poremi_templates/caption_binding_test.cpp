// Input captions read as a prefix and a range, the values they take from music information,
// and the field count of the template step.

#include "document/model/object_list.h"
#include "document/model/owned_object_list.h"
#include "music/music_info.h"
#include "objects/wizard_text.h"
#include "templates/caption_binding.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

// Each record holds the album name, the track title, the track artist and the length in seconds.
// The third record has no album name and a length of 0, so it drops out of album names and times.
// For example, 185 seconds reads as "3:05".
TMusicInfo threeTracks() {
    TMusicInfo music;
    music.setTitle(QStringLiteral("アルバム"));
    music.setArtist(QStringLiteral("歌手"));
    music.add({QStringLiteral("盤1"), QStringLiteral("A"), QStringLiteral("甲"), 185});
    music.add({QStringLiteral("盤2"), QStringLiteral("B"), QStringLiteral("乙"), 60});
    music.add({QString(), QStringLiteral("C"), QStringLiteral("丙"), 0});
    return music;
}

// A caption is split into a known prefix, with the longer of two overlapping prefixes tried first,
// and a range of track numbers. A side that is absent or unreadable is -1. For example, "曲名x～4"
// gives -1 to 4, and a single number sets both ends.
TEST(CaptionBinding, theLongerPrefixIsTriedFirstAndTheRestIsTheRange) {
    struct Case {
        QString caption;
        CaptionGroup group;
        int first;
        int last;
    };
    const std::vector<Case> cases{
        {QStringLiteral("アーティスト名裏1"), CaptionGroup::Artist, 1, 1},
        {QStringLiteral("アーティスト名"), CaptionGroup::Artist, -1, -1},
        {QStringLiteral("曲名1～5"), CaptionGroup::TrackTitle, 1, 5},
        {QStringLiteral("曲名表3"), CaptionGroup::TrackTitle, 3, 3},
        {QStringLiteral("曲2"), CaptionGroup::TrackTitle, 2, 2},
        {QStringLiteral("曲名x～4"), CaptionGroup::TrackTitle, -1, 4},
        {QStringLiteral("曲名2～"), CaptionGroup::TrackTitle, 2, -1},
        {QStringLiteral("タイトル"), CaptionGroup::AlbumTitle, -1, -1},
        {QStringLiteral("演奏時間12"), CaptionGroup::Time, 12, 12},
        {QStringLiteral("アルバム名2～3"), CaptionGroup::AlbumName, 2, 3},
    };
    for (const Case& c : cases) {
        const std::optional<WizardCaption> parsed = parseWizardCaption(c.caption);
        ASSERT_TRUE(parsed) << c.caption.toStdString();
        EXPECT_EQ(parsed->group, c.group) << c.caption.toStdString();
        EXPECT_EQ(parsed->first, c.first) << c.caption.toStdString();
        EXPECT_EQ(parsed->last, c.last) << c.caption.toStdString();
    }
    // A caption with no known prefix, or an empty one, parses to nothing.
    EXPECT_FALSE(parseWizardCaption(QStringLiteral("コメント")));
    EXPECT_FALSE(parseWizardCaption(QString()));
}

// Values join with single spaces, and empty ones are skipped. For example, when track B has no
// title, "曲名2～3" gives "C".
TEST(CaptionBinding, aCaptionTakesTheAlbumsOrTheTracksTexts) {
    TMusicInfo withEmptyB = threeTracks();
    TMusicRec b = withEmptyB.item(1);
    b.title.clear();
    withEmptyB.setItem(1, b);
    TMusicInfo five = threeTracks();
    five.add({QString(), QStringLiteral("D"), QString(), 0});
    five.add({QString(), QStringLiteral("E"), QString(), 0});
    const TMusicInfo music = threeTracks();
    struct Case {
        QString caption;
        const TMusicInfo* music;
        std::optional<QString> value;
    };
    const std::vector<Case> cases{
        {QStringLiteral("曲名2～3"), &music, QStringLiteral("B C")},
        {QStringLiteral("曲名2～3"), &withEmptyB, QStringLiteral("C")},
        {QStringLiteral("曲"), &five, QStringLiteral("A B C D E")},
        {QStringLiteral("曲名3～2"), &music, QString()},
        {QStringLiteral("曲名2～9"), &music, QStringLiteral("B C")},
        {QStringLiteral("曲名7"), &music, QString()},
        {QStringLiteral("演奏時間"), &music, std::nullopt},
        {QStringLiteral("演奏時間1"), &music, QStringLiteral("3:05")},
        {QStringLiteral("演奏時間1～3"), &music, QStringLiteral("3:05 1:00")},
        {QStringLiteral("タイトル"), &music, QStringLiteral("アルバム")},
        {QStringLiteral("タイトル0"), &music, QStringLiteral("アルバム")},
        {QStringLiteral("タイトル1～2"), &music, QStringLiteral("盤1 盤2")},
        {QStringLiteral("アーティスト名裏"), &music, QStringLiteral("歌手")},
        {QStringLiteral("アーティスト名2"), &music, QStringLiteral("乙")},
        {QStringLiteral("アルバム名"), &music, std::nullopt},
        {QStringLiteral("アルバム名1～3"), &music, QStringLiteral("盤1 盤2")},
        {QStringLiteral("備考"), &music, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boundCaptionValue(c.caption, *c.music), c.value) << c.caption.toStdString();
    }
}

// Only enabled wizard texts count, and each adds the size of its range. A reversed range adds 0.
// Track titles here are 5 + 1 + 0 = 6, and artists are 1 + 2 = 3. Times and album names are not
// among the three counts, and the plain text is ignored.
TEST(CaptionBinding, theFieldCountAddsRangesOfInputItemsOnly) {
    OwnedObjectList objects;
    const auto add = [&](const QString& caption, bool input) {
        auto text = std::make_unique<TLOWizardText>();
        text->setWizInputCaption(caption);
        text->setWizInputEnable(input);
        objects.add(std::move(text));
    };
    add(QStringLiteral("曲名1～5"), true);
    add(QStringLiteral("曲名6"), true);
    add(QStringLiteral("曲名3～1"), true);  // no tracks, not a negative count
    add(QStringLiteral("曲名9"), false);
    add(QStringLiteral("アーティスト名"), true);
    add(QStringLiteral("アーティスト名裏1～2"), true);
    add(QStringLiteral("タイトル"), true);
    add(QStringLiteral("演奏時間1～5"), true);
    add(QStringLiteral("アルバム名1"), true);
    objects.add(std::make_unique<TLOText>());

    const WizardFieldCount count = CountWizardFields(objects.list());
    EXPECT_EQ(count.trackTitles, 6);
    EXPECT_EQ(count.artists, 3);
    EXPECT_EQ(count.albumTitles, 1);
    EXPECT_EQ(wizardFieldCountText(count), QStringLiteral("曲名6項目  アーティスト名3項目  アルバム名1項目"));
}

}  // namespace
}  // namespace poremi
