#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/mountinfo.h"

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

// The identity that libblkid reads from the superblock in a block device node or an image file.
// No identity when the file cannot be opened for reading or holds no file system it knows.
VolumeIdentity ProbeVolumeIdentity(const std::string& path);

// The identity of the file system on a block device: what udev's database in udevDataDirectory
// records for it where udev keeps one, else what the device holds, read through deviceNode or,
// when that is not known, through the node the kernel's name for the device leads to.
VolumeIdentity ReadVolumeIdentity(const std::string& udevDataDirectory, DeviceNumber device,
                                  const std::optional<std::string>& deviceNode);

}  // namespace keyloom::posix
