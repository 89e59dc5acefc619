#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/console.h"
#include "platform/platform.h"

namespace keyloom {

// Carries out the options of the program's command line (the arguments after the program's
// name) on the console. Empty when there are none, and the program is to open its windows;
// otherwise the exit status: 0 done, 1 the output could not be written, 2 a usage error.
std::optional<int> RunCommandLine(std::span<const std::string_view> arguments, Platform& platform,
                                  Console& console);

}  // namespace keyloom
