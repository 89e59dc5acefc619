#include "text/conversions.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom::text {
namespace {

TEST(Conversions, RoundTripEveryKindOfCharacter) {
    const std::u16string texts[] = {u"", u"Keyloom", u"Zoë Ångström", u"電話番号", u"key 🔑 loom"};
    for (const auto& text : texts) {
        EXPECT_EQ(Utf16(Utf8(text)), text);
    }
    EXPECT_EQ(Utf8(u"Zoë 🔑"), "Zo\xC3\xAB \xF0\x9F\x94\x91");
}

TEST(Conversions, MalformedSequencesBecomeOneReplacementCharacterEach) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"a\xC3", u"a\uFFFD"},  // cut short at the end
        {"\xE2\x82"
         "A",
         u"\uFFFDA"},                         // cut short by the next character
        {"\xC0\xAF", u"\uFFFD"},              // overlong "/"
        {"\xED\xA0\x80", u"\uFFFD"},          // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},      // beyond U+10FFFF
        {"\x80\x80", u"\uFFFD\uFFFD"},        // stray continuation bytes
        {"\xF0\x9F\x94\x91", u"\U0001F511"},  // a pair for four bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    }
}

TEST(Conversions, LoneSurrogatesBecomeReplacementCharacters) {
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {std::u16string{0xD800}, "\xEF\xBF\xBD"},
        {std::u16string{u'a', 0xDC00, u'b'},
         "a\xEF\xBF\xBD"
         "b"},
        {std::u16string{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {std::u16string{0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(c.utf16), c.utf8);
    }
}

}  // namespace
}  // namespace keyloom::text
