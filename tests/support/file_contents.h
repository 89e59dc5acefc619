#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace keyloom::testing {

// The whole of a file, byte for byte; records a test failure naming the file, and gives nothing,
// when it cannot be read.
std::string FileContents(const std::filesystem::path& path);
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path);

}  // namespace keyloom::testing
