#include "platform/posix/drive_kind/block_devices.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/posix/drive_kind/drive_class.h"
#include "platform/posix/text_file.h"

namespace keyloom::posix {

std::optional<DiskFacts> ReadDiskFacts(const std::string& sysfsRoot, DeviceNumber device) {
    const std::string link = sysfsRoot + "/dev/block/" + std::to_string(device.major) + ":" +
                             std::to_string(device.minor);
    char resolved[PATH_MAX];
    if (::realpath(link.c_str(), resolved) == nullptr) {
        return std::nullopt;
    }
    std::string disk = resolved;
    // A partition's directory sits inside the directory of its disk.
    if (::access((disk + "/partition").c_str(), F_OK) == 0) {
        disk.erase(disk.rfind('/'));
    }
    const auto removable = ReadTextFile(disk + "/removable");
    const auto scsiType = ReadTextFile(disk + "/device/type");
    return DiskFactsFromSysfs(disk.substr(disk.rfind('/') + 1), removable.value_or(""),
                              scsiType.value_or(""));
}

std::uint32_t MountedDriveType(const MountEntry& drive, const MountDevice& device,
                               const std::string& sysfsRoot) {
    // Major number 0 is the kernel's anonymous devices (tmpfs, network and FUSE file systems),
    // which are no block devices and have nothing in sysfs to look up.
    const auto disk =
        device.number.major != 0 ? ReadDiskFacts(sysfsRoot, device.number) : std::nullopt;
    DriveFacts facts;
    facts.fsType = drive.fsType;
    facts.onBlockDevice = device.sourceIsBlockDevice || disk.has_value();
    facts.removableDisk = disk && disk->removable;
    facts.opticalDisk = disk && disk->optical;
    facts.systemRoot = drive.mountPoint == "/";
    return DriveTypeFromFacts(facts);
}

}  // namespace keyloom::posix
