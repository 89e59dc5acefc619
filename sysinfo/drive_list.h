#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace keyloom {

// The drive roots in the platform's order. The list is asked for with room for 10 characters
// and again with the room the platform reports until it fits; a failed list has no roots.
std::vector<std::string> DriveRoots(Platform& platform);

// The roots of a drive list: the texts between its NULs. On Windows every entry is a root of
// three characters and its NUL; on Linux a root is a mount point of any length.
std::vector<std::string> SplitDriveList(std::string_view list);

}  // namespace keyloom
