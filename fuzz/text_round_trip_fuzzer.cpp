// The UTF-8 and UTF-16 conversions on any bytes. Read as UTF-8, the input comes back from
// UTF-16 unchanged exactly when it is well formed, which is decided here from the table of
// well-formed byte sequences, independently of the decoder; every code point decoded spans the
// bytes that encode it. Read as UTF-16, the input always gives well-formed UTF-8, and comes
// back with each lone surrogate replaced and nothing else changed.
//
// Input: the bytes, read once as UTF-8 and once as little-endian UTF-16 code units (an odd last
// byte left out).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "text/conversions.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace {

using keyloom::text::IsHighSurrogate;
using keyloom::text::IsLowSurrogate;
using keyloom::text::IsSurrogate;

bool InRange(unsigned char byte, unsigned char lowest, unsigned char highest) {
    return byte >= lowest && byte <= highest;
}

// The length of the well-formed sequence at the start of bytes, or 0, from the table of
// well-formed UTF-8 byte sequences: each lead byte's range of second bytes, then 80..BF.
std::size_t WellFormedLength(std::string_view bytes) {
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char secondLowest = 0x80;
    unsigned char secondHighest = 0xBF;
    if (lead <= 0x7F) {
        return 1;
    }
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        secondLowest = lead == 0xE0 ? 0xA0 : 0x80;
        secondHighest = lead == 0xED ? 0x9F : 0xBF;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        secondLowest = lead == 0xF0 ? 0x90 : 0x80;
        secondHighest = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length || !InRange(byte(1), secondLowest, secondHighest)) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!InRange(byte(i), 0x80, 0xBF)) {
            return 0;
        }
    }
    return length;
}

bool IsWellFormedUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = WellFormedLength(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

bool IsWellFormedUtf16(std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            ++i;
        } else if (IsSurrogate(units[i])) {
            return false;
        }
    }
    return true;
}

void CheckUtf8(std::string_view bytes) {
    const bool wellFormed = IsWellFormedUtf8(bytes);
    bool anyMalformed = false;
    for (std::size_t position = 0; position < bytes.size();) {
        const std::size_t start = position;
        const std::optional<char32_t> code = keyloom::text::DecodeUtf8(bytes, position);
        KEYLOOM_FUZZ_CHECK(position > start && position - start <= 4 && position <= bytes.size());
        if (code) {
            std::string encoded;
            keyloom::text::AppendUtf8(*code, encoded);
            KEYLOOM_FUZZ_CHECK(encoded == bytes.substr(start, position - start));
        } else {
            anyMalformed = true;
        }
    }
    KEYLOOM_FUZZ_CHECK(anyMalformed != wellFormed);

    const std::u16string utf16 = keyloom::text::Utf16(bytes);
    KEYLOOM_FUZZ_CHECK(IsWellFormedUtf16(utf16));
    KEYLOOM_FUZZ_CHECK((keyloom::text::Utf8(utf16) == bytes) == wellFormed);
}

void CheckUtf16(std::u16string_view units) {
    const std::string utf8 = keyloom::text::Utf8(units);
    KEYLOOM_FUZZ_CHECK(IsWellFormedUtf8(utf8));
    std::u16string replaced;
    for (std::size_t position = 0; position < units.size();) {
        const char32_t character = keyloom::text::DecodeUtf16(units, position);
        keyloom::text::AppendUtf16(IsSurrogate(character) ? 0xFFFD : character, replaced);
    }
    KEYLOOM_FUZZ_CHECK(keyloom::text::Utf16(utf8) == replaced);
    KEYLOOM_FUZZ_CHECK((replaced == units) == IsWellFormedUtf16(units));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    }
    CheckUtf16(units);
    return 0;
}
