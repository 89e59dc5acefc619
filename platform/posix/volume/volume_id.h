#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::posix {

// The serial number Windows would show for a volume with this udev UUID: a FAT or exFAT volume
// ID ("1A2B-3C4D") as it reads, the low 32 bits of an NTFS serial (16 hex digits), and the first
// 32 bits of any other UUID. Empty when the text does not begin with 32 bits of hex digits.
std::optional<std::uint32_t> SerialFromUuid(std::string_view uuid);

// A /dev/disk/by-label or by-uuid name, or an ID_FS_..._ENC value of udev's database, as the
// text it stands for: udev writes the bytes that cannot go into a link name, and the backslash
// itself, as "\xHH".
std::string DecodeUdevLinkName(std::string_view name);

}  // namespace keyloom::posix
