#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/posix/mounts/mountinfo.h"

namespace keyloom::posix {

// The drives of one reading of the mount table: the mount answering for each drive root, in
// the order the roots first appear in the table, and each found by its root without searching
// the table again, so that a report costs in proportion to its drives.
class DriveSnapshot {
  public:
    // drives are the mounts that may be drives, as DriveMounts (drive_roots.h) gives them;
    // canBeRoot is asked once of each whether its mount point can be a drive root at all.
    DriveSnapshot(std::vector<MountEntry> drives,
                  const std::function<bool(const MountEntry&)>& canBeRoot);

    // The index points into drives_, whose strings stay where they are when the snapshot moves.
    DriveSnapshot(DriveSnapshot&&) = default;
    DriveSnapshot& operator=(DriveSnapshot&&) = default;
    DriveSnapshot(const DriveSnapshot&) = delete;
    DriveSnapshot& operator=(const DriveSnapshot&) = delete;

    const std::vector<MountEntry>& Drives() const { return drives_; }

    // The mount answering for a drive root; nullptr when root is none.
    const MountEntry* Find(std::string_view root) const;

  private:
    std::vector<MountEntry> drives_;
    std::unordered_map<std::string_view, std::size_t> byRoot_;
};

}  // namespace keyloom::posix
