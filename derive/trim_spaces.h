#pragma once

#include <string_view>

namespace keyloom {

// The text without the U+0020 spaces at its two ends; tabs and inner spaces stay.
std::u16string_view TrimSpaces(std::u16string_view text);

}  // namespace keyloom
