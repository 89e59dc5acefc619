#pragma once

#include "derive/random_generator.h"
#include "platform/platform.h"
#include "toolkit/application.h"

namespace keyloom {

// Tells the application how to make each of the program's windows.
void ProvideWindows(toolkit::Application& application, Platform& platform,
                    RandomGenerator& generator);

}  // namespace keyloom
