#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace keyloom::posix {

// What a file system calls itself, as blkid spells it: a UUID such as "1A2B-3C4D" for FAT, the
// 16 hex digits of the serial for NTFS, the usual 36 characters for ext4 and most others.
struct VolumeIdentity {
    std::optional<std::string> uuid;
    std::optional<std::string> label;

    friend bool operator==(const VolumeIdentity&, const VolumeIdentity&) = default;
};

// The identity in the text of a udev database record (/run/udev/data/b<major>:<minor>). Empty
// when the record says nothing of a file system: udev has not probed the device, or found none.
std::optional<VolumeIdentity> VolumeIdentityFromUdevData(std::string_view text);

}  // namespace keyloom::posix
