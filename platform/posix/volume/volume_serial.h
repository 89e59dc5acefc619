#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace keyloom::posix {

// The serial number Windows would show for a volume with this udev UUID: a FAT or exFAT volume
// ID ("1A2B-3C4D") as it reads, the low 32 bits of an NTFS serial (16 hex digits), and the first
// 32 bits of any other UUID. Empty when the text does not begin with 32 bits of hex digits.
std::optional<std::uint32_t> SerialFromUuid(std::string_view uuid);

}  // namespace keyloom::posix
