#include "app/native_command_line.h"

#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "platform/console.h"
#include "platform/console_input.h"

namespace keyloom {

std::optional<int> RunNativeCommandLine(int argc, char** argv, Platform& platform,
                                        RandomGenerator& generator) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto console = NativeConsole();
    const auto input = NativeConsoleInput();
    return RunCommandLine(arguments, {platform, *console, *input, generator});
}

}  // namespace keyloom
