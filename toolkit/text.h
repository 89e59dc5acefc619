#pragma once

#include <string>
#include <string_view>

namespace keyloom::toolkit {

// Conversions between the UTF-8 of layouts and reports and the UTF-16 of window texts. A
// malformed sequence becomes U+FFFD, never a lost or misread neighbour.
std::u16string Utf16(std::string_view utf8);
std::string Utf8(std::u16string_view utf16);

}  // namespace keyloom::toolkit
