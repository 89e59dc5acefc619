#include "text/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "text/utf16.h"

namespace keyloom::text {
namespace {

// One code point, or a malformed sequence (none), and how many bytes it spans.
struct Step {
    std::optional<char32_t> code;
    std::size_t length;
    bool operator==(const Step&) const = default;
};

std::vector<Step> Steps(std::string_view bytes) {
    std::vector<Step> steps;
    for (std::size_t position = 0; position < bytes.size();) {
        const std::size_t start = position;
        const std::optional<char32_t> code = DecodeUtf8(bytes, position);
        steps.push_back({code, position - start});
    }
    return steps;
}

constexpr std::nullopt_t kMalformed = std::nullopt;

TEST(DecodeUtf8, ReadsEachSequenceAndSpansWhatIsMalformed) {
    struct Case {
        std::string bytes;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        // ASCII, NUL included.
        {"Ab", {{U'A', 1}, {U'b', 1}}},
        {std::string(1, '\0'), {{0, 1}}},
        {"\x7F", {{0x7F, 1}}},
        // Two, three and four bytes, at the edges of each length.
        {"\xC2\x80", {{0x80, 2}}},
        {"\xC3\xAB", {{0xEB, 2}}},
        {"\xDF\xBF", {{0x7FF, 2}}},
        {"\xE0\xA0\x80", {{0x800, 3}}},
        {"\xE2\x82\xAC", {{0x20AC, 3}}},
        {"\xED\x9F\xBF", {{0xD7FF, 3}}},
        {"\xEE\x80\x80", {{0xE000, 3}}},
        {"\xEF\xBF\xBF", {{0xFFFF, 3}}},
        {"\xF0\x90\x80\x80", {{0x10000, 4}}},
        {"\xF0\x9F\x94\x91", {{0x1F511, 4}}},
        {"\xF4\x8F\xBF\xBF", {{0x10FFFF, 4}}},
        // Overlong forms span their whole sequence.
        {"\xC0\xAF", {{kMalformed, 2}}},
        {"\xC1\xBF", {{kMalformed, 2}}},
        {"\xE0\x80\xAF", {{kMalformed, 3}}},
        {"\xE0\x9F\xBF", {{kMalformed, 3}}},
        {"\xF0\x80\x80\xAF", {{kMalformed, 4}}},
        {"\xF0\x8F\xBF\xBF", {{kMalformed, 4}}},
        // Encoded surrogates, alone or as a pair, are no characters.
        {"\xED\xA0\x80", {{kMalformed, 3}}},
        {"\xED\xBF\xBF", {{kMalformed, 3}}},
        {"\xED\xA0\xBD\xED\xB8\x80", {{kMalformed, 3}, {kMalformed, 3}}},
        // Beyond U+10FFFF.
        {"\xF4\x90\x80\x80", {{kMalformed, 4}}},
        {"\xF5\x80\x80\x80", {{kMalformed, 4}}},
        {"\xF7\xBF\xBF\xBF", {{kMalformed, 4}}},
        // Bytes that start no sequence stand alone, and so do the bytes after them.
        {"\x80", {{kMalformed, 1}}},
        {"\xBF"
         "A",
         {{kMalformed, 1}, {U'A', 1}}},
        {"\xF8\x88\x80\x80\x80",
         {{kMalformed, 1}, {kMalformed, 1}, {kMalformed, 1}, {kMalformed, 1}, {kMalformed, 1}}},
        {"\xFE\xFF", {{kMalformed, 1}, {kMalformed, 1}}},
        // A sequence cut short spans what it had; the byte that cut it starts the next step.
        {"\xC3", {{kMalformed, 1}}},
        {"\xE2\x82", {{kMalformed, 2}}},
        {"\xF0\x9F\x94", {{kMalformed, 3}}},
        {"\xE2\x82"
         "A",
         {{kMalformed, 2}, {U'A', 1}}},
        {"\xC3\xC3\xAB", {{kMalformed, 1}, {0xEB, 2}}},
        {"\xF0\x9F\xF0\x9F\x94\x91", {{kMalformed, 2}, {0x1F511, 4}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Steps(c.bytes), c.steps) << testing::PrintToString(c.bytes);
    }
}

TEST(AppendUtf8, WritesTheShortestFormAndASurrogateAsItsThreeBytes) {
    struct Case {
        char32_t code;
        std::string bytes;
    };
    const Case cases[] = {
        {0, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F511, "\xF0\x9F\x94\x91"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xED\xA0\x80"},
        {0xDFFF, "\xED\xBF\xBF"},
    };
    for (const Case& c : cases) {
        std::string bytes = "x";
        AppendUtf8(c.code, bytes);
        EXPECT_EQ(bytes, "x" + c.bytes) << std::hex << static_cast<unsigned>(c.code);
        // What is written reads back as the one code point, but for a surrogate's bytes.
        std::size_t position = 1;
        const std::optional<char32_t> read = DecodeUtf8(bytes, position);
        EXPECT_EQ(read, IsSurrogate(c.code) ? std::nullopt : std::optional(c.code));
        EXPECT_EQ(position, bytes.size());
    }
}

}  // namespace
}  // namespace keyloom::text
