#pragma once

#include <optional>
#include <string>

#include "platform/posix/drive_kind/disk_facts.h"
#include "platform/posix/mounts/mountinfo.h"

namespace keyloom::posix {

// The device a mounted filesystem lives on.
struct MountDevice {
    DeviceNumber number;
    bool sourceIsBlockDevice = false;  // number came from the source's device node
};

// What the sysfs mounted at sysfsRoot tells about the disk of a block device, or of the disk
// that a partition belongs to. Empty when the kernel has no block device of that number.
std::optional<DiskFacts> ReadDiskFacts(const std::string& sysfsRoot, DeviceNumber device);

// The drive_type code of a mounted drive, from its mount entry, the device it lives on and what
// the sysfs mounted at sysfsRoot says of that device's disk, as DriveTypeFromFacts
// (drive_class.h) classifies those facts. The device is the node the mount names as its source
// where that is one, else (a bind mount in a container, a root mounted from /dev/root) the device
// number that mountinfo gives.
std::uint32_t MountedDriveType(const MountEntry& drive, const MountDevice& device,
                               const std::string& sysfsRoot);

}  // namespace keyloom::posix
