#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::text {

// The code point whose UTF-8 sequence starts at text[position], advancing position past it.
// A malformed sequence (a stray continuation byte, a byte that starts nothing, an overlong
// form, an encoded surrogate, a code point beyond U+10FFFF, a sequence cut short) gives
// nothing; position then moves past its lead byte and the continuation bytes that followed it,
// and stops at the first byte that is none. position must be below text.size().
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& position);

// The bytes of a code point up to U+10FFFF. A surrogate's value gets its three bytes, which no
// UTF-8 decoder takes: a reader of them refuses them rather than misreading them.
void AppendUtf8(char32_t codePoint, std::string& text);

}  // namespace keyloom::text
