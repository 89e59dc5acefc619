#include "platform/posix/drive_kind/block_devices.h"

#include <filesystem>
#include <system_error>

#include "platform/posix/drive_kind/drive_class.h"
#include "platform/posix/text_file.h"

namespace keyloom::posix {

std::optional<DiskFacts> ReadDiskFacts(const std::string& sysfsRoot, DeviceNumber device) {
    namespace fs = std::filesystem;
    const fs::path link = fs::path(sysfsRoot) / "dev" / "block" /
                          (std::to_string(device.major) + ":" + std::to_string(device.minor));
    std::error_code error;
    fs::path disk = fs::canonical(link, error);
    if (error) {
        return std::nullopt;
    }
    // A partition's directory sits inside the directory of its disk.
    if (fs::exists(disk / "partition", error)) {
        disk = disk.parent_path();
    }
    const auto removable = ReadTextFile(disk / "removable");
    const auto scsiType = ReadTextFile(disk / "device" / "type");
    return DiskFactsFromSysfs(disk.filename().native(), removable.value_or(""),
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
