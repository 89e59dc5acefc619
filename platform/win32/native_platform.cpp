#include "platform/native_platform.h"
#include "platform/win32/win32_platform.h"

namespace keyloom {

std::unique_ptr<Platform> NativePlatform() {
    return std::make_unique<win32::Win32Platform>();
}

}  // namespace keyloom
