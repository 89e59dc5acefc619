#pragma once

#include <memory>

#include "platform/platform.h"

namespace keyloom {

// The answers of the system the program runs on; each backend folder defines it once.
std::unique_ptr<Platform> NativePlatform();

}  // namespace keyloom
