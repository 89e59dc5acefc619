#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::posix {

// What the system tells about one mounted filesystem, enough to say what kind of drive it is.
struct DriveFacts {
    std::string fsType;
    bool onBlockDevice = false;  // its source is a block device the kernel knows
    bool removableDisk = false;  // the disk of that block device says it is removable
    bool opticalDisk = false;    // that disk is a CD/DVD/BD drive
    bool systemRoot = false;     // it is mounted at "/"
};

bool IsNetworkFilesystem(std::string_view fsType);

// The drive_type code that the facts of a mounted filesystem make: network, RAM, optical,
// removable and fixed drives in that order of precedence, kUnknown when none of them fits. It
// reads nothing of the system; MountedDriveType (block_devices.h) gathers the facts of a mount.
std::uint32_t DriveTypeFromFacts(const DriveFacts& facts);

}  // namespace keyloom::posix
