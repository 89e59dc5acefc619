#pragma once

#include <optional>

#include "derive/random_generator.h"
#include "platform/platform.h"

namespace keyloom {

// The program's command line, with the console and the keyboard input of the system it runs on:
// the exit status when the command line named an option, none when the program is to go on.
std::optional<int> RunNativeCommandLine(int argc, char** argv, Platform& platform,
                                        RandomGenerator& generator);

}  // namespace keyloom
