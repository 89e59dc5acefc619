#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace keyloom::posix {

struct KernelVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t patch = 0;
};

// The numbers a kernel release begins with ("6.1.0-18-amd64" is 6, 1, 0); the patch level is 0
// when the release names none. Empty unless the release begins with "major.minor".
std::optional<KernelVersion> ParseKernelRelease(std::string_view release);

}  // namespace keyloom::posix
