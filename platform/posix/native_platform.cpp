#include "platform/native_platform.h"
#include "platform/posix/posix_platform.h"

namespace keyloom {

std::unique_ptr<Platform> NativePlatform() {
    return std::make_unique<posix::PosixPlatform>();
}

}  // namespace keyloom
