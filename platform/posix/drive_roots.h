#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/posix/mountinfo.h"

namespace keyloom::posix {

// Filesystems that are kernel or daemon interfaces rather than storage.
bool IsPseudoFilesystem(std::string_view fsType);

// The mount that answers for a drive root: the one mounted last at that mount point, provided
// it holds a real filesystem outside the kernel's /proc and /sys trees. Empty when root is no
// drive root.
std::optional<MountEntry> FindDriveMount(const std::vector<MountEntry>& mounts,
                                         std::string_view root);

// The mount answering for each drive root, every mount point once, in the order the mount
// points first appear in the mount table.
std::vector<MountEntry> DriveMounts(const std::vector<MountEntry>& mounts);

}  // namespace keyloom::posix
