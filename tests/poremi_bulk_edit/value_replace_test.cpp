/*
 * Checks replaceText and convertValues. In strict mode replaceText matches exactly. In vague mode
 * it also folds case and hiragana against katakana, but never full width against half width.
 * convertValues changes width or case of every value in a list.
 */
#include "music/bulkedit/value_replace.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

struct ReplaceCase {
    const char16_t* value;
    const char16_t* search;
    const char16_t* replacement;
    bool strict;
    const char16_t* expected;
};

TEST(ValueReplace, VagueReplaceFoldsKanaAndCase) {
    // Matches do not overlap, so aaaa with aa gives two replacements. In The the THE, the search
    // the with its trailing space matches the first two words, but not the final THE, which has no
    // space after it. An empty search changes nothing.
    const ReplaceCase cases[] = {
        {u"abcdef", u"ABC", u"x", false, u"xdef"},
        {u"abcdef", u"ABC", u"x", true, u"abcdef"},
        {u"ＡＢＣ", u"ABC", u"x", false, u"ＡＢＣ"},        // full width stays apart from half width
        {u"ａｂｃdef", u"ＡＢＣ", u"x", false, u"xdef"},   // full-width case folds
        {u"ひかりとヒカリ", u"ひかり", u"光", false, u"光と光"},
        {u"ひかりとヒカリ", u"ひかり", u"光", true, u"光とヒカリ"},
        {u"aaaa", u"aa", u"b", false, u"bb"},              // no overlapping
        {u"The the THE", u"the ", u"", false, u"THE"},     // an empty replacement removes
        {u"unchanged", u"", u"x", false, u"unchanged"},
        {u"ßtraße", u"SS", u"x", false, u"ßtraße"},       // folding keeps places: ß is not SS
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.value).toStdString());
        EXPECT_EQ(replaceText(QString::fromUtf16(c.value), QString::fromUtf16(c.search), QString::fromUtf16(c.replacement), c.strict),
                  QString::fromUtf16(c.expected));
    }
}

TEST(ValueReplace, ConversionsWorkOnEveryValue) {
    // FullWidth also widens half-width kana. HalfWidth narrows the full-width Latin letters,
    // digits and dash, and leaves ｱｲｳ as it is. Case conversion touches Latin letters of both
    // widths only.
    const QStringList values{QStringLiteral("Abc-ｱｲｳ"), QStringLiteral("ＸＹＺ－１２３")};
    EXPECT_EQ(convertValues(values, ValueConversion::FullWidth), QStringList({QStringLiteral("Ａｂｃ－アイウ"), QStringLiteral("ＸＹＺ－１２３")}));
    EXPECT_EQ(convertValues(values, ValueConversion::HalfWidth), QStringList({QStringLiteral("Abc-ｱｲｳ"), QStringLiteral("XYZ-123")}));
    EXPECT_EQ(convertValues(values, ValueConversion::UpperCase), QStringList({QStringLiteral("ABC-ｱｲｳ"), QStringLiteral("ＸＹＺ－１２３")}));
    EXPECT_EQ(convertValues(values, ValueConversion::LowerCase), QStringList({QStringLiteral("abc-ｱｲｳ"), QStringLiteral("ｘｙｚ－１２３")}));
}

}  // namespace
}  // namespace poremi
