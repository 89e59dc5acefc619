#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/splash_window.h"
#include "app/window_classes.h"
#include "derive/random_generator.h"
#include "platform/console.h"
#include "platform/console_input.h"
#include "platform/native_platform.h"
#include "platform/private_memory.h"
#include "toolkit/application.h"
#include "toolkit/native_backend.h"

namespace keyloom {
namespace {

int RunProgram(int argc, char** argv) {
    KeepMemoryPrivate();
    const auto platform = NativePlatform();
    // The command line is handled before the window toolkit starts, so that its options work
    // without a display.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto console = NativeConsole();
    const auto input = NativeConsoleInput();
    StandardRandomGenerator generator;
    if (const auto status = RunCommandLine(arguments, {*platform, *console, *input, generator})) {
        return *status;
    }
    const auto backend = toolkit::NativeBackend();
    if (!backend) {
        return 1;
    }
    toolkit::Application application(*backend);
    ProvideWindows(application, *platform, generator);
    application.Show<frmSplash>();
    return application.Run();
}

}  // namespace
}  // namespace keyloom

// What escapes the program, before the event loop or after it, ends it as a failure in a
// window's handler does: with the program's message and status 1, not the runtime's abort.
int main(int argc, char** argv) {
    using namespace keyloom;
    return toolkit::EndOnException([argc, argv] { return RunProgram(argc, argv); },
                                   toolkit::ShowNativeFailure);
}
