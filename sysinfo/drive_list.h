#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace keyloom {

// The most room the drive list is asked with: far more than the mount points of any system
// need (Windows' list holds 26 roots of four characters at most).
inline constexpr std::uint32_t kLongestDriveList = 16 * 1024 * 1024;

// How often the drive list is asked for in all: a list that grew between two questions (a drive
// was plugged in) gets another go, one that keeps growing does not.
inline constexpr int kMostDriveListQuestions = 4;

// The drive roots in the platform's order. The list is asked for with room for 10 characters
// and again with the room the platform reports until it fits. A failed list has no roots, nor
// has one that asks for more than kLongestDriveList or still does not fit after
// kMostDriveListQuestions questions. A platform that answers a longer length than it wrote
// adds no root for the room it left untouched.
std::vector<std::string> DriveRoots(Platform& platform);

// The roots of a drive list: the texts between its NULs. On Windows every entry is a root of
// three characters and its NUL; on Linux a root is a mount point of any length.
std::vector<std::string> SplitDriveList(std::string_view list);

}  // namespace keyloom
