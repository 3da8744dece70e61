/*
 * Checks detectNumbering and numberedValues. detectNumbering finds a number with one separator
 * style shared by every value and strips it, and numberedValues puts a numbering in a given style
 * back, counting from 1.
 */
#include "music/bulkedit/numbering.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

// The inputs, the style expected, and the values left after the numbering is stripped.
struct DetectCase {
    QStringList values;
    NumberingStyle style;
    QStringList bare;
};

TEST(Numbering, DetectsAnExistingNumbering) {
    // Only one separator is removed, so "2  Song" keeps a space. A leading zero as in 01 still
    // counts. Mixed separators or one value without a number give None and leave the values
    // unchanged.
    const DetectCase cases[] = {
        {{"1Intro", "2Song"}, NumberingStyle::Plain, {"Intro", "Song"}},
        {{"1.Intro", "2.Song", "3.Outro"}, NumberingStyle::Dot, {"Intro", "Song", "Outro"}},
        {{"01-Intro", "12-Song"}, NumberingStyle::Hyphen, {"Intro", "Song"}},
        {{"1 Intro", "2  Song"}, NumberingStyle::Space, {"Intro", " Song"}},
        {{"1.Intro", "2-Song"}, NumberingStyle::None, {"1.Intro", "2-Song"}},  // separators differ
        {{"1.Intro", "Song"}, NumberingStyle::None, {"1.Intro", "Song"}},      // one has no number
        {{"1", "2"}, NumberingStyle::Plain, {"", ""}},                          // numbers alone
    };
    for (const DetectCase& c : cases) {
        SCOPED_TRACE(c.values.join(u'|').toStdString());
        const DetectedNumbering detected = detectNumbering(c.values);
        EXPECT_EQ(detected.style, c.style);
        EXPECT_EQ(detected.bareValues, c.bare);
        // Numbered again in the style found, a numbering comes back from 1.
        if (c.style != NumberingStyle::None) {
            // Renumbering the bare values from 1 and detecting again must give the same bare
            // values, whatever numbers were there before.
            EXPECT_EQ(detectNumbering(numberedValues(detected.bareValues, c.style)).bareValues, c.bare);
        }
    }
}

TEST(Numbering, EachStyleNumbersFromOne) {
    const QStringList bare{"Intro", "Song"};
    const std::pair<NumberingStyle, QStringList> cases[] = {
        {NumberingStyle::Plain, {"1Intro", "2Song"}},   {NumberingStyle::Dot, {"1.Intro", "2.Song"}},
        {NumberingStyle::Hyphen, {"1-Intro", "2-Song"}}, {NumberingStyle::Space, {"1 Intro", "2 Song"}},
        {NumberingStyle::None, {"Intro", "Song"}},
    };
    // None adds nothing. The style's caption labels any case that fails.
    for (const auto& [style, expected] : cases) EXPECT_EQ(numberedValues(bare, style), expected) << numberingCaption(style).toStdString();
}

}  // namespace
}  // namespace poremi
