#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace keyloom::text {

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// The code point that a high and a low surrogate stand for together.
constexpr char32_t CodePointOfPair(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// The character that starts at text[position], advancing position past it. A surrogate pair is
// one character; a surrogate without its partner is a character of its own, its code unit's
// value, for the caller to count, replace or refuse. position must be below text.size().
char32_t DecodeUtf16(std::u16string_view text, std::size_t& position);

// The one code unit of a code point below U+10000, or the surrogate pair of one above, up to
// U+10FFFF.
void AppendUtf16(char32_t codePoint, std::u16string& text);

}  // namespace keyloom::text
