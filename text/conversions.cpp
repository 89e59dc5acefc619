#include "text/conversions.h"

#include "text/utf16.h"
#include "text/utf8.h"

namespace keyloom::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::u16string Utf16(std::string_view utf8) {
    std::u16string text;
    text.reserve(utf8.size());
    for (std::size_t position = 0; position < utf8.size();) {
        AppendUtf16(DecodeUtf8(utf8, position).value_or(kReplacement), text);
    }
    return text;
}

std::string Utf8(std::u16string_view utf16) {
    std::string text;
    text.reserve(utf16.size());
    for (std::size_t position = 0; position < utf16.size();) {
        const char32_t character = DecodeUtf16(utf16, position);
        AppendUtf8(IsSurrogate(character) ? kReplacement : character, text);
    }
    return text;
}

}  // namespace keyloom::text
