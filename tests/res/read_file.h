#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace keyloom::res {

// The file's bytes, or nothing when it cannot be read.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

}  // namespace keyloom::res
