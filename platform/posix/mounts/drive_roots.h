#pragma once

#include <string_view>
#include <vector>

#include "platform/posix/mounts/mountinfo.h"

namespace keyloom::posix {

// Filesystems that are kernel or daemon interfaces rather than storage.
bool IsPseudoFilesystem(std::string_view fsType);

// The mount answering for each drive root, every mount point once, in the order the mount
// points first appear in the mount table: of the mounts there that no other mount hides, the one
// mounted last, provided it holds a real filesystem outside the kernel's /proc and /sys trees.
// A mount point where every mount is hidden is no drive root.
std::vector<MountEntry> DriveMounts(std::vector<MountEntry> mounts);

}  // namespace keyloom::posix
