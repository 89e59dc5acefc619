/*
 * Checks Cp1252Code, which maps one character to its number in the code page, in two ways. The
 * first test runs a written-out table of the irregular block from 0x80 to 0x9F, a few plain
 * characters and values that have no place in the page. The second compares the Basic Multilingual
 * Plane with iconv, apart from the characters where the two cannot agree or be compared. Both
 * expect a question mark for what the page lacks.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>

#include "platform/posix/texts/cp1252.h"

namespace keyloom::posix {
namespace {

// U+003F itself has this code too, so 63 alone does not tell a real question mark from a missing
// character.
constexpr int kQuestionMark = 63;

// The rows without a place sit near likely mistakes: U+20AD follows the euro sign, and U+FF21 is a
// wide A. The last, 0x100000A9, would become U+00A9 and yield 0xA9 if it were cut to 16 bits.
TEST(Cp1252Code, MapsTheCodePage) {
    struct Case {
        char32_t character;
        int code;
    };
    const Case cases[] = {
        {U'\0', 0},
        {U'A', 65},
        {U'~', 126},
        {U'\u007F', 0x7F},
        {U'\u20AC', 0x80},
        {U'\u201A', 0x82},
        {U'\u0192', 0x83},
        {U'\u201E', 0x84},
        {U'\u2026', 0x85},
        {U'\u2020', 0x86},
        {U'\u2021', 0x87},
        {U'\u02C6', 0x88},
        {U'\u2030', 0x89},
        {U'\u0160', 0x8A},
        {U'\u2039', 0x8B},
        {U'\u0152', 0x8C},
        {U'\u017D', 0x8E},
        {U'\u2018', 0x91},
        {U'\u2019', 0x92},
        {U'\u201C', 0x93},
        {U'\u201D', 0x94},
        {U'\u2022', 0x95},
        {U'\u2013', 0x96},
        {U'\u2014', 0x97},
        {U'\u02DC', 0x98},
        {U'\u2122', 0x99},
        {U'\u0161', 0x9A},
        {U'\u203A', 0x9B},
        {U'\u0153', 0x9C},
        {U'\u017E', 0x9E},
        {U'\u0178', 0x9F},
        // The undefined bytes travel as the C1 controls of their number.
        {U'\u0081', 0x81},
        {U'\u008D', 0x8D},
        {U'\u008F', 0x8F},
        {U'\u0090', 0x90},
        {U'\u009D', 0x9D},
        // The other C1 controls are not in the code page.
        {U'\u0080', kQuestionMark},
        {U'\u0085', kQuestionMark},
        {U'\u009F', kQuestionMark},
        {U'\u00A0', 0xA0},
        {U'\u00E9', 0xE9},
        {U'\u00FF', 0xFF},
        // No best fit: letters with other accents, and everything beyond, are "?".
        {U'\u0100', kQuestionMark},
        {U'\u0107', kQuestionMark},
        {U'\u0393', kQuestionMark},
        {U'\u20AD', kQuestionMark},
        {U'\uFF21', kQuestionMark},
        {U'\uFFFD', kQuestionMark},
        {char32_t{0xD800}, kQuestionMark},
        {char32_t{0xDFFF}, kQuestionMark},
        {U'\U0001F600', kQuestionMark},
        {char32_t{0x110000}, kQuestionMark},
        {char32_t{0x100000A9}, kQuestionMark},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252Code(c.character), c.code)
            << std::hex << static_cast<unsigned>(c.character);
    }
}

// glibc's CP1252 converter, which leaves the five undefined bytes out, is an independent account
// of every other character of the Basic Multilingual Plane.
TEST(Cp1252Code, AgreesWithIconvAcrossTheBasicPlane) {
    // The target comes first, then the source. Naming the byte order matches the bytes built below
    // on any host and leaves no byte order mark to deal with.
    const iconv_t converter = ::iconv_open("CP1252", "UTF-32LE");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        GTEST_SKIP() << "iconv has no CP1252";
    }
    int mismatches = 0;
    for (char32_t character = 0; character <= 0xFFFF; ++character) {
        // For 0x81 iconv fails, which would make 63 the expected code where the table above wants
        // 0x81. Surrogates are not valid UTF-32 input; the first test covers both ends of their
        // range.
        if (character == 0x81 || character == 0x8D || character == 0x8F || character == 0x90 ||
            character == 0x9D || (character >= 0xD800 && character <= 0xDFFF)) {
            continue;
        }
        // Lowest byte first: U+20AC becomes AC 20 00 00. The top byte stays 0 as the loop ends at
        // 0xFFFF.
        unsigned char input[4] = {static_cast<unsigned char>(character),
                                  static_cast<unsigned char>(character >> 8),
                                  static_cast<unsigned char>(character >> 16), 0};
        unsigned char output[4] = {};
        // iconv moves these pointers and lowers the counts, so they are set anew for each
        // character; the call with null arguments puts the converter back into its initial state.
        char* in = reinterpret_cast<char*>(input);
        char* out = reinterpret_cast<char*>(output);
        std::size_t inLeft = sizeof input;
        std::size_t outLeft = sizeof output;
        ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
        // U+20AC gives 0 and leaves 3 of the 4 output bytes, so 0x80 is expected. A failure
        // returns the largest size_t, not 0, and so leads to the question mark.
        const std::size_t result = ::iconv(converter, &in, &inLeft, &out, &outLeft);
        // A non-zero count would be a lossy conversion, which Windows does not make either.
        const int expected =
            result == 0 && outLeft == sizeof output - 1 ? output[0] : kQuestionMark;
        // The count rises only on a difference and goes on past ten, while just the first ten are
        // printed; the check after the loop shows the full number.
        if (Cp1252Code(character) != expected && ++mismatches <= 10) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(character) << ": "
                          << Cp1252Code(character) << " instead of " << expected;
        }
    }
    ::iconv_close(converter);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace keyloom::posix
