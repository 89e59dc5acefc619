#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "derive/random_generator.h"
#include "platform/console.h"
#include "platform/console_input.h"
#include "platform/platform.h"

namespace keyloom {

// What the command line's options work with.
struct CommandLineSystem {
    Platform& platform;
    Console& console;
    ConsoleInput& input;
    RandomGenerator& generator;
};

// Carries out the options of the program's command line (the arguments after the program's
// name) on the console. Empty when there are none, and the program is to open its windows;
// otherwise the exit status: 0 done, 1 the output could not be written or an input is missing
// or unreadable, 2 a usage error.
std::optional<int> RunCommandLine(std::span<const std::string_view> arguments,
                                  const CommandLineSystem& system);

}  // namespace keyloom
