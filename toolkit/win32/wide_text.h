#pragma once

#include <string>
#include <string_view>

#include "text/conversions.h"

namespace keyloom::toolkit::win32 {

// Windows' wide characters are UTF-16 code units, so the conversions copy unit by unit.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring ToWide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

// The layouts' texts and the program's words are UTF-8.
inline std::wstring ToWide(std::string_view utf8) {
    return ToWide(text::Utf16(utf8));
}

inline std::u16string ToU16(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace keyloom::toolkit::win32
