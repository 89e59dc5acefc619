/*
 * Turns the leading hex digits of a volume's UUID text into a 32-bit number, the first digit most
 * significant, after choosing which half of a 16-digit serial to read.
 */
#include "platform/posix/volume/volume_serial.h"

#include <algorithm>

namespace keyloom::posix {
namespace {

std::optional<unsigned> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

bool IsHex(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return HexDigit(c).has_value(); });
}

// The 32-bit number of the first eight hex digits, reading past dashes.
std::optional<std::uint32_t> First32Bits(std::string_view text) {
    std::uint32_t value = 0;
    int digits = 0;
    for (const char c : text) {
        if (digits == 8) {
            break;
        }
        if (c == '-') {
            continue;
        }
        const auto digit = HexDigit(c);
        if (!digit) {
            return std::nullopt;
        }
        // Each digit pushes the earlier ones up four bits, so "1A2B-3C4D" gives 0x1A2B3C4D.
        value = value << 4 | *digit;
        ++digits;
    }
    // A text that runs out early, such as "1A2B", gives nothing rather than a small number that
    // looks real.
    if (digits != 8) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::uint32_t> SerialFromUuid(std::string_view uuid) {
    constexpr std::size_t kNtfsSerialDigits = 16;
    // The length alone is not enough: a 16-character text with dashes or other characters is read
    // from its start.
    if (uuid.size() == kNtfsSerialDigits && IsHex(uuid)) {
        // Windows shows the low half of NTFS's 64-bit serial.
        return First32Bits(uuid.substr(8));
    }
    return First32Bits(uuid);
}

}  // namespace keyloom::posix
