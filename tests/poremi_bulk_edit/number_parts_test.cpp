#include "music/bulkedit/number_parts.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

struct PartsCase {
    const char16_t* text;
    bool leadingOnly;
    bool found;
    int number;
    const char16_t* rest;
};

TEST(NumberParts, FindsTheFirstRunOfDigits) {
    const PartsCase cases[] = {
        {u"12 Song", true, true, 12, u" Song"},
        {u"12", true, true, 12, u"12"},  // nothing after the run: the rest is the whole text
        {u"Track 10", true, false, -1, u"Track 10"},
        {u"Track 10", false, true, 10, u"Track "},
        {u"Disc 12a", false, true, -1, u"Disc "},  // the text from the run is not a plain integer
        {u"no digits", false, false, -1, u"no digits"},
        {u"１２ full width", false, false, -1, u"１２ full width"},
        {u"99999999999 big", true, true, -1, u" big"},
        {u"", false, false, -1, u""},
    };
    for (const PartsCase& c : cases) {
        const NumberParts parts = numberParts(QString::fromUtf16(c.text), c.leadingOnly);
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(parts.found, c.found);
        EXPECT_EQ(parts.number, c.number);
        EXPECT_EQ(parts.rest, QString::fromUtf16(c.rest));
    }
}

TEST(NumberParts, SortComparesEqualRestsByNumber) {
    const auto sorted = [](QStringList values, bool ascending) { return exchangeSorted(std::move(values), ascending); };
    EXPECT_EQ(sorted({"Track 10", "Track 2", "Track 1"}, true), QStringList({"Track 1", "Track 2", "Track 10"}));
    EXPECT_EQ(sorted({"10 Song", "2 Song", "1 Song"}, true), QStringList({"1 Song", "2 Song", "10 Song"}));
    EXPECT_EQ(sorted({"Track 1", "Track 10", "Track 2"}, false), QStringList({"Track 10", "Track 2", "Track 1"}));
    // Leading numbers decide before the rest, digits alone included.
    EXPECT_EQ(sorted({"10", "2", "1"}, true), QStringList({"1", "2", "10"}));
    EXPECT_EQ(sorted({"2 Intro", "10 Song"}, true), QStringList({"2 Intro", "10 Song"}));
    EXPECT_EQ(sorted({"10 Song", "2 Intro", "B", "A"}, false), QStringList({"B", "A", "10 Song", "2 Intro"}));
    // The same leading number leaves the rest to decide.
    EXPECT_EQ(sorted({"1 b", "1 a"}, true), QStringList({"1 a", "1 b"}));
}

}  // namespace
}  // namespace poremi
