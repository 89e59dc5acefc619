#include "app/error_line.h"
#include "app/native_command_line.h"
#include "derive/random_generator.h"
#include "platform/console.h"
#include "platform/native_platform.h"
#include "platform/private_memory.h"
#include "platform/window_program.h"

// keyloom.com, the console program beside keyloom.exe: a prompt waits for a console program and
// leaves it the console while it runs, and PATHEXT has the prompt find it before keyloom.exe.
// It carries out the same command line; with no option it starts the window program and gives
// the prompt back at once, as a program of the window subsystem does.
int main(int argc, char** argv) {
    using namespace keyloom;
    KeepMemoryPrivate();
    const auto platform = NativePlatform();
    StandardRandomGenerator generator;
    if (const auto status = RunNativeCommandLine(argc, argv, *platform, generator)) {
        return *status;
    }
    if (StartWindowProgram()) {
        return 0;
    }
    NativeConsole()->Write(ConsoleStream::Error,
                           ErrorLine("keyloom.exe beside keyloom.com could not be started"));
    return 1;
}
