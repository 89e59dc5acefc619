#include "platform/posix/drive_mounts.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/posix/drive_roots.h"
#include "platform/posix/text_file.h"

namespace keyloom::posix {
namespace {

constexpr const char* kMountTable = "/proc/self/mountinfo";

std::optional<std::vector<MountEntry>> ReadMountTable() {
    const auto text = ReadTextFile(kMountTable);
    if (!text) {
        return std::nullopt;
    }
    return ParseMountInfo(*text);
}

// Containers bind-mount single files (/etc/hosts, /etc/resolv.conf); those are no drives. A
// mount point that cannot be examined is still listed, as Windows lists a drive that has no
// disk in it. The cached attributes are enough to tell a directory, and asking only for them
// neither waits on a network server nor triggers an automount.
bool CanBeDriveRoot(const MountEntry& mount) {
    struct statx status {};
    if (::statx(AT_FDCWD, mount.mountPoint.c_str(), AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT,
                STATX_TYPE, &status) != 0) {
        return true;
    }
    return S_ISDIR(status.stx_mode);
}

}  // namespace

std::optional<std::vector<MountEntry>> ReadDriveMounts() {
    const auto table = ReadMountTable();
    if (!table) {
        return std::nullopt;
    }
    auto drives = DriveMounts(*table);
    std::erase_if(drives, [](const MountEntry& mount) { return !CanBeDriveRoot(mount); });
    return drives;
}

std::optional<MountEntry> FindDrive(std::string_view root) {
    const auto table = ReadMountTable();
    if (!table) {
        return std::nullopt;
    }
    auto drive = FindDriveMount(*table, root);
    if (!drive || !CanBeDriveRoot(*drive)) {
        return std::nullopt;
    }
    return drive;
}

}  // namespace keyloom::posix
