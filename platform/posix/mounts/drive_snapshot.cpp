#include "platform/posix/mounts/drive_snapshot.h"

#include <utility>

namespace keyloom::posix {

DriveSnapshot::DriveSnapshot(std::vector<MountEntry> drives,
                             const std::function<bool(const MountEntry&)>& canBeRoot)
    : drives_(std::move(drives)) {
    std::erase_if(drives_, [&canBeRoot](const MountEntry& mount) { return !canBeRoot(mount); });
    byRoot_.reserve(drives_.size());
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        byRoot_.emplace(drives_[i].mountPoint, i);
    }
}

const MountEntry* DriveSnapshot::Find(std::string_view root) const {
    const auto found = byRoot_.find(root);
    return found == byRoot_.end() ? nullptr : &drives_[found->second];
}

}  // namespace keyloom::posix
