#include "app/native_command_line.h"
#include "app/product.h"
#include "app/splash_window.h"
#include "app/window_classes.h"
#include "derive/random_generator.h"
#include "platform/native_platform.h"
#include "platform/private_memory.h"
#include "toolkit/application.h"
#include "toolkit/native_backend.h"

namespace keyloom {
namespace {

int RunProgram(int argc, char** argv) {
    KeepMemoryPrivate();
    const auto platform = NativePlatform();
    StandardRandomGenerator generator;
    // The command line is handled before the window toolkit starts, so that its options work
    // without a display.
    if (const auto status = RunNativeCommandLine(argc, argv, *platform, generator)) {
        return *status;
    }
    const auto backend = toolkit::NativeBackend(kProgramWords);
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
    return toolkit::EndOnException(
        [argc, argv] { return RunProgram(argc, argv); },
        [](toolkit::Failure failure) { toolkit::ShowNativeFailure(kProgramWords, failure); });
}
