#pragma once

#include <string>
#include <string_view>

namespace keyloom::text {

// Conversions between the UTF-8 of layouts, reports and input lines and the UTF-16 of window
// texts. A malformed UTF-8 sequence, or a surrogate without its partner, becomes one U+FFFD,
// never a lost or misread neighbour; so only UTF-8 comes back from Utf8(Utf16(bytes)) as it
// went in.
std::u16string Utf16(std::string_view utf8);
std::string Utf8(std::u16string_view utf16);

}  // namespace keyloom::text
