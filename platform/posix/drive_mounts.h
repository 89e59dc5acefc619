#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/posix/mountinfo.h"

namespace keyloom::posix {

// The mounts answering for the drive roots of this process's mount table, in its order. Empty
// when the table cannot be read.
std::optional<std::vector<MountEntry>> ReadDriveMounts();

// The mount answering for one drive root; empty when root is none.
std::optional<MountEntry> FindDrive(std::string_view root);

}  // namespace keyloom::posix
