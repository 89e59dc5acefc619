#include "platform/posix/mounts/drive_roots.h"

#include "platform/posix/mounts/hidden_mounts.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>

namespace keyloom::posix {
namespace {

// clang-format off
constexpr std::string_view kPseudoFilesystems[] = {
    "autofs", "binder", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs", "cpuset", "debugfs",
    "devpts", "devtmpfs", "efivarfs", "fuse.gvfsd-fuse", "fuse.lxcfs", "fuse.portal", "fusectl",
    "functionfs", "gadgetfs", "hugetlbfs", "ipathfs", "mqueue", "nfsd", "nsfs", "oprofilefs",
    "proc", "pstore", "resctrl", "rpc_pipefs", "securityfs", "selinuxfs", "smackfs", "spufs",
    "sysfs", "tracefs", "usbfs", "xenfs",
};
// clang-format on

bool IsUnder(std::string_view path, std::string_view tree) {
    return path == tree || (path.starts_with(tree) && path[tree.size()] == '/');
}

bool HoldsDrive(const MountEntry& mount) {
    return !IsPseudoFilesystem(mount.fsType) && !IsUnder(mount.mountPoint, "/proc") &&
           !IsUnder(mount.mountPoint, "/sys");
}

}  // namespace

bool IsPseudoFilesystem(std::string_view fsType) {
    return std::ranges::find(kPseudoFilesystems, fsType) != std::end(kPseudoFilesystems);
}

std::vector<MountEntry> DriveMounts(std::vector<MountEntry> mounts) {
    const std::vector<bool> reachable = ReachableMounts(mounts);
    std::unordered_map<std::string_view, std::size_t> lastMountAt;
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        if (reachable[i]) {
            lastMountAt[mounts[i].mountPoint] = i;
        }
    }
    std::vector<std::size_t> driveIndices;
    for (const auto& mount : mounts) {
        const auto last = lastMountAt.find(mount.mountPoint);
        if (last == lastMountAt.end()) {
            continue;
        }
        if (HoldsDrive(mounts[last->second])) {
            driveIndices.push_back(last->second);
        }
        lastMountAt.erase(last);
    }
    std::vector<MountEntry> drives;
    drives.reserve(driveIndices.size());
    for (const std::size_t index : driveIndices) {
        drives.push_back(std::move(mounts[index]));
    }
    return drives;
}

}  // namespace keyloom::posix
