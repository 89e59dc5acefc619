#include "text/utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keyloom::text {
namespace {

TEST(Surrogates, AreTheUnitsFromD800ToDFFF) {
    struct Case {
        char32_t unit;
        bool high;
        bool low;
    };
    const Case cases[] = {
        {0xD7FF, false, false},  {0xD800, true, false}, {0xDBFF, true, false},
        {0xDC00, false, true},   {0xDFFF, false, true}, {0xE000, false, false},
        {0x1D800, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsHighSurrogate(c.unit), c.high) << std::hex << static_cast<unsigned>(c.unit);
        EXPECT_EQ(IsLowSurrogate(c.unit), c.low) << std::hex << static_cast<unsigned>(c.unit);
        EXPECT_EQ(IsSurrogate(c.unit), c.high || c.low)
            << std::hex << static_cast<unsigned>(c.unit);
    }
}

std::vector<char32_t> Characters(std::u16string_view text) {
    std::vector<char32_t> characters;
    for (std::size_t position = 0; position < text.size();) {
        characters.push_back(DecodeUtf16(text, position));
    }
    return characters;
}

TEST(DecodeUtf16, JoinsSurrogatePairsAndKeepsLoneSurrogates) {
    struct Case {
        std::u16string text;
        std::vector<char32_t> characters;
    };
    const Case cases[] = {
        {u"Ab", {U'A', U'b'}},
        {u"\u00EB\u20AC\uFFFF", {0xEB, 0x20AC, 0xFFFF}},
        {u"\U0001F600", {0x1F600}},
        {u"\U00010000\U0010FFFF", {0x10000, 0x10FFFF}},
        {u"a\U0001F600b", {U'a', 0x1F600, U'b'}},
        {std::u16string{0xD800}, {0xD800}},
        {std::u16string{0xDC00}, {0xDC00}},
        {std::u16string{0xD83D, u'x'}, {0xD83D, U'x'}},
        // A low surrogate before a high one is no pair.
        {std::u16string{0xDE00, 0xD83D}, {0xDE00, 0xD83D}},
        {std::u16string{0xD83D, 0xD83D, 0xDE00}, {0xD83D, 0x1F600}},
        {std::u16string{0xDBFF, 0xDFFF, 0xDFFF}, {0x10FFFF, 0xDFFF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Characters(c.text), c.characters);
    }
}

TEST(AppendUtf16, WritesOneUnitBelow10000AndAPairFromThere) {
    struct Case {
        char32_t code;
        std::u16string units;
    };
    const Case cases[] = {
        {U'A', u"A"},
        {0xFFFF, std::u16string{0xFFFF}},
        {0x10000, std::u16string{0xD800, 0xDC00}},
        {0x1F600, std::u16string{0xD83D, 0xDE00}},
        {0x10FFFF, std::u16string{0xDBFF, 0xDFFF}},
    };
    for (const Case& c : cases) {
        std::u16string units = u"x";
        AppendUtf16(c.code, units);
        EXPECT_EQ(units, u"x" + c.units);
        std::size_t position = 1;
        EXPECT_EQ(DecodeUtf16(units, position), c.code);
        EXPECT_EQ(position, units.size());
    }
}

}  // namespace
}  // namespace keyloom::text
