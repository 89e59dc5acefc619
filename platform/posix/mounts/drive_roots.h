#pragma once

#include <string_view>
#include <vector>

#include "platform/posix/mounts/mountinfo.h"

namespace keyloom::posix {

// Filesystems that are kernel or daemon interfaces rather than storage.
bool IsPseudoFilesystem(std::string_view fsType);

// The mount answering for each drive root, every mount point once, in the order the mount
// points first appear in the mount table: the one mounted last at that mount point, provided it
// holds a real filesystem outside the kernel's /proc and /sys trees.
std::vector<MountEntry> DriveMounts(const std::vector<MountEntry>& mounts);

}  // namespace keyloom::posix
