#include "derive/derivation.h"

#include <cstdint>

#include "derive/trim_spaces.h"
#include "derive/wide_integer.h"
#include "text/utf16.h"

namespace keyloom {
namespace {

constexpr std::size_t kPasswordLength = 8;
constexpr int kLetterCount = 26;

// Codes of the ANSI code pages: single bytes, or double bytes read as a signed 16-bit number.
constexpr int kLowestCode = -32768;
constexpr int kHighestCode = 32767;
constexpr int kUnrepresentableCode = '?';

struct CodeSum {
    std::int64_t sum = 0;
    std::uint64_t characters = 0;
};

// A code outside the code pages' range is no character of the code page, so it counts as the
// platform counts unrepresentable characters. This also bounds every code by 2^15: a text that
// fits in memory has fewer than 2^47 characters, so the 64-bit sum is exact and its square fits
// in 128 bits.
int CodeOf(char32_t character, Platform& platform) {
    const int code = platform.AnsiCode(character);
    return code >= kLowestCode && code <= kHighestCode ? code : kUnrepresentableCode;
}

CodeSum SumCodes(std::u16string_view text, Platform& platform) {
    CodeSum total;
    for (std::size_t position = 0; position < text.size();) {
        total.sum += CodeOf(text::DecodeUtf16(text, position), platform);
        ++total.characters;
    }
    return total;
}

// Negated in unsigned arithmetic, which also holds the magnitude of the most negative value.
std::uint64_t Magnitude(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    return value < 0 ? 0 - bits : bits;
}

// The decimal text of quotient + addend, which is negative when the addend outweighs the
// non-negative quotient.
std::string TotalText(UInt128 quotient, std::int64_t addend) {
    const std::uint64_t addendMagnitude = Magnitude(addend);
    if (addend >= 0) {
        return DecimalText(Add(quotient, addendMagnitude));
    }
    if (quotient >= UInt128(0, addendMagnitude)) {
        return DecimalText(Subtract(quotient, addendMagnitude));
    }
    // Prepended in place: "-" + text draws a false -Wrestrict error from GCC 12 at -O3.
    std::string text = DecimalText(UInt128(0, addendMagnitude - quotient.Low()));
    text.insert(text.begin(), '-');
    return text;
}

// Maps a draw in [0, 1) to "a".."z" in equal shares. The product is taken in double, where it
// is exact; in single precision a draw just below k/26 can round up into the next letter's
// share. A generator that breaks its contract (1 or more, negative, NaN) still gets a letter,
// and never an undefined float-to-int conversion.
char LetterFor(float draw) {
    const double scaled = static_cast<double>(draw) * kLetterCount + 1.0;
    int k = 1;
    if (scaled >= kLetterCount) {
        k = kLetterCount;
    } else if (scaled >= 1.0) {
        k = static_cast<int>(scaled);
    }
    return static_cast<char>('a' + k - 1);
}

}  // namespace

std::string_view MessageText(MissingInput missing) {
    switch (missing) {
        case MissingInput::Name:
            return "Please enter your name";
        case MissingInput::TelephoneNumber:
            return "Please enter your telephone number";
    }
    return {};
}

Derivation DerivePassword(std::u16string_view name, std::u16string_view telephoneNumber,
                          Platform& platform, RandomGenerator& generator) {
    generator.Reseed(platform.SecondsSinceMidnight());

    const std::u16string_view trimmedName = TrimSpaces(name);
    if (trimmedName.empty()) {
        return MissingInput::Name;
    }
    const CodeSum nameCodes = SumCodes(trimmedName, platform);
    const std::uint64_t nameMagnitude = Magnitude(nameCodes.sum);
    const UInt128 quotient =
        Divide(Multiply(nameMagnitude, nameMagnitude), nameCodes.characters).quotient;

    const std::u16string_view trimmedNumber = TrimSpaces(telephoneNumber);
    if (trimmedNumber.empty()) {
        return MissingInput::TelephoneNumber;
    }
    const CodeSum numberCodes = SumCodes(trimmedNumber, platform);

    Password password{TotalText(quotient, numberCodes.sum)};
    while (password.text.size() < kPasswordLength) {
        password.text.push_back(LetterFor(generator.Next()));
    }
    return password;
}

}  // namespace keyloom
