#include <string>

#include <gtest/gtest.h>

#include "toolkit/text.h"

namespace keyloom::toolkit {
namespace {

TEST(Text, RoundTripsEveryKindOfCharacter) {
    const std::u16string texts[] = {u"", u"Keyloom", u"Zoë Ångström", u"電話番号", u"key 🔑 loom"};
    for (const auto& text : texts) {
        EXPECT_EQ(Utf16(Utf8(text)), text);
    }
    EXPECT_EQ(Utf8(u"Zoë 🔑"), "Zo\xC3\xAB \xF0\x9F\x94\x91");
}

TEST(Text, MalformedSequencesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16("a\xFF"
                    "b"),
              u"a\uFFFDb");
    EXPECT_EQ(Utf16("a\xC3"), u"a\uFFFD");                                 // cut short at the end
    EXPECT_EQ(Utf16("\xC0\xAF"), u"\uFFFD");                               // overlong "/"
    EXPECT_EQ(Utf16("\xED\xA0\x80"), u"\uFFFD");                           // an encoded surrogate
    EXPECT_EQ(Utf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");  // a lone surrogate
}

}  // namespace
}  // namespace keyloom::toolkit
