/*
 * Pins down how UTF-16 text is trimmed and split into characters. Both tests run tables of input
 * and expected output; the second goes through a helper that calls NextCharacter until the text is
 * used up.
 */
#include "derive/utf16_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keyloom {
namespace {

// Only U+0020 counts as a space. Tabs, U+3000 and U+00A0 stay, and a tab also shields the spaces
// behind it from trimming.
TEST(TrimSpaces, RemovesOnlySpacesAtTheEnds) {
    struct Case {
        std::u16string_view text;
        std::u16string_view trimmed;
    };
    const Case cases[] = {
        {u"", u""},
        {u"   ", u""},
        {u"Anna", u"Anna"},
        {u"  Anna  ", u"Anna"},
        {u" An na ", u"An na"},
        {u"\tAnna\t", u"\tAnna\t"},
        {u" \t Anna \t ", u"\t Anna \t"},
        {u"\u3000Anna\u00A0", u"\u3000Anna\u00A0"},
        {u"x", u"x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimSpaces(c.text), c.trimmed);
    }
}

std::vector<char32_t> Characters(std::u16string_view text) {
    std::vector<char32_t> characters;
    // NextCharacter moves position itself, by two units for a pair and one otherwise. A call that
    // left it in place would loop forever.
    for (std::size_t position = 0; position < text.size();) {
        characters.push_back(NextCharacter(text, position));
    }
    return characters;
}

// The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. In D83D D83D DE00 the first
// unit stands alone and must not swallow the second, which still has its partner.
TEST(NextCharacter, JoinsSurrogatePairsAndKeepsLoneSurrogates) {
    struct Case {
        std::u16string text;
        std::vector<char32_t> characters;
    };
    const Case cases[] = {
        {u"Ab", {U'A', U'b'}},
        {u"\U0001F600", {0x1F600}},
        {u"\U00010000\U0010FFFF", {0x10000, 0x10FFFF}},
        {u"a\U0001F600b", {U'a', 0x1F600, U'b'}},
        {std::u16string{0xD800}, {0xD800}},
        {std::u16string{0xDC00}, {0xDC00}},
        {std::u16string{0xD83D, u'x'}, {0xD83D, U'x'}},
        // A low surrogate before a high one is no pair.
        {std::u16string{0xDE00, 0xD83D}, {0xDE00, 0xD83D}},
        {std::u16string{0xD83D, 0xD83D, 0xDE00}, {0xD83D, 0x1F600}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Characters(c.text), c.characters);
    }
}

}  // namespace
}  // namespace keyloom
