#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/mounts/mountinfo.h"

namespace keyloom::posix {

// What a file system calls itself, as blkid spells it: a UUID such as "1A2B-3C4D" for FAT, the
// 16 hex digits of the serial for NTFS, the usual 36 characters for ext4 and most others.
struct VolumeIdentity {
    std::optional<std::string> uuid;
    std::optional<std::string> label;

    friend bool operator==(const VolumeIdentity&, const VolumeIdentity&) = default;
};

// A /dev/disk/by-label or by-uuid name, or an ID_FS_..._ENC value of udev's database, as the
// text it stands for: udev writes the bytes that cannot go into a link name, and the backslash
// itself, as "\xHH".
std::string DecodeUdevLinkName(std::string_view name);

// One property of a device as udev records it (udev_device_get_property_value): its value, or
// nothing when the device has no such property.
using UdevProperty = std::function<std::optional<std::string>(const char* name)>;

// The identity in the properties udev keeps of a device (its ID_FS_* values). Empty when they
// say nothing of a file system: udev has not probed the device, or found none.
std::optional<VolumeIdentity> VolumeIdentityFromUdevProperties(const UdevProperty& property);

// What udev knows of the file system on a block device, asked through libudev. Empty where
// udev does not run or knows no file system there.
std::optional<VolumeIdentity> UdevVolumeIdentity(DeviceNumber device);

// The identity that libblkid reads from the superblock in a block device node or an image file.
// No identity when the file cannot be opened for reading or holds no file system it knows.
VolumeIdentity ProbeVolumeIdentity(const std::string& path);

// The identity of the file system on a block device: what udev (asked through askUdev) knows of
// it where udev runs, else what the device holds, read through deviceNode or, when that is not
// known, through the node the kernel's name for the device leads to.
using UdevIdentityQuery = std::function<std::optional<VolumeIdentity>(DeviceNumber)>;
VolumeIdentity ReadVolumeIdentity(const UdevIdentityQuery& askUdev, DeviceNumber device,
                                  const std::optional<std::string>& deviceNode);

}  // namespace keyloom::posix
