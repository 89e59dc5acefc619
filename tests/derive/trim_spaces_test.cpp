#include "derive/trim_spaces.h"

#include <gtest/gtest.h>

#include <string_view>

namespace keyloom {
namespace {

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

}  // namespace
}  // namespace keyloom
