#pragma once

#include <cstddef>
#include <string_view>

namespace keyloom {

// The text without the U+0020 spaces at its two ends; tabs and inner spaces stay.
std::u16string_view TrimSpaces(std::u16string_view text);

// The character that starts at text[position], advancing position past it. A surrogate pair is
// one character; a surrogate without its partner is a character of its own, its code unit's
// value. position must be below text.size().
char32_t NextCharacter(std::u16string_view text, std::size_t& position);

}  // namespace keyloom
