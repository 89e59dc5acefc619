#pragma once

#include <string_view>

#include "platform/platform.h"

namespace keyloom::posix {

// Physical memory as the text of /proc/meminfo gives it. Where MemAvailable is missing (kernels
// before 3.14) the memory available is MemFree + Buffers + Cached. All zero when the text does
// not give the total and the memory available.
MemoryStatus MemoryStatusFromMeminfo(std::string_view text);

}  // namespace keyloom::posix
