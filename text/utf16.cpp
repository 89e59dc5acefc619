#include "text/utf16.h"

namespace keyloom::text {

char32_t DecodeUtf16(std::u16string_view text, std::size_t& position) {
    const char16_t unit = text[position++];
    if (IsHighSurrogate(unit) && position < text.size() && IsLowSurrogate(text[position])) {
        return CodePointOfPair(unit, text[position++]);
    }
    return unit;
}

void AppendUtf16(char32_t codePoint, std::u16string& text) {
    if (codePoint < 0x10000) {
        text += static_cast<char16_t>(codePoint);
        return;
    }
    const char32_t offset = codePoint - 0x10000;
    text += static_cast<char16_t>(0xD800 + (offset >> 10));
    text += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
}

}  // namespace keyloom::text
