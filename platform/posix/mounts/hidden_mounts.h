#pragma once

#include <vector>

#include "platform/posix/mounts/mountinfo.h"

namespace keyloom::posix {

// For each mount of a table, whether a walk down its mount point's path from the root can reach
// it: false for a mount that another one hides, mounted on top of it, on top of a directory
// above it, or on top of the mount it sits in. A hidden mount's numbers are no longer those of
// anything at its path. Read from the table's tree of mounts alone, without looking at a path.
std::vector<bool> ReachableMounts(const std::vector<MountEntry>& mounts);

}  // namespace keyloom::posix
