#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::posix {

// A device number split the way the kernel prints it, "MAJ:MIN".
struct DeviceNumber {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;

    friend bool operator==(const DeviceNumber&, const DeviceNumber&) = default;
};

// One line of /proc/<pid>/mountinfo, with the kernel's octal escapes decoded.
struct MountEntry {
    std::uint32_t mountId = 0;
    std::uint32_t parentId = 0;
    DeviceNumber
        device;        // the filesystem's own device number, anonymous (0:n) for most virtual ones
    std::string root;  // the directory of the filesystem that appears at the mount point
    std::string mountPoint;
    std::string fsType;  // with a FUSE subtype, as "fuse.sshfs"
    std::string source;
};

// The mounts of a mountinfo text in the kernel's order. Lines that do not have the mountinfo
// shape are left out.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

}  // namespace keyloom::posix
