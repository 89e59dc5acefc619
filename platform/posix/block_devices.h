#pragma once

#include <optional>
#include <string>

#include "platform/posix/disk_facts.h"
#include "platform/posix/mountinfo.h"

namespace keyloom::posix {

// The device a mounted filesystem lives on.
struct MountDevice {
    DeviceNumber number;
    bool sourceIsBlockDevice = false;  // number came from the source's device node
};

// The device node that the mount names as its source when there is one (the MAJ:MIN that
// mountinfo shows for btrfs and others is an anonymous number), else the MAJ:MIN of mountinfo.
MountDevice ResolveMountDevice(const MountEntry& mount);

// What the sysfs mounted at sysfsRoot tells about the disk of a block device, or of the disk
// that a partition belongs to. Empty when the kernel has no block device of that number.
std::optional<DiskFacts> ReadDiskFacts(const std::string& sysfsRoot, DeviceNumber device);

}  // namespace keyloom::posix
