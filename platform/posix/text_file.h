#pragma once

#include <optional>
#include <string>

namespace keyloom::posix {

// The contents of a regular file, read to its end (files of /proc and /sys report no size).
// Empty when it cannot be opened or read, is no regular file, or is larger than any
// configuration or kernel table file should be.
std::optional<std::string> ReadTextFile(const std::string& path);

// The contents of an open file from where it stands to its end, with the same limit.
std::optional<std::string> ReadToEnd(int descriptor);

}  // namespace keyloom::posix
