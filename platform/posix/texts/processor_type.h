#pragma once

#include <cstdint>
#include <string_view>

namespace keyloom::posix {

// The Win32 processor type of a machine name as uname gives it ("x86_64", "i686"); 0 for
// architectures that Win32 has no number for.
std::uint32_t ProcessorTypeFromMachine(std::string_view machine);

}  // namespace keyloom::posix
