#include "platform/console_input.h"

#include <unistd.h>

#include <cerrno>

#include "platform/input_lines.h"

namespace keyloom {
namespace {

class PosixConsoleInput final : public ConsoleInput {
  public:
    bool IsTerminal() override { return ::isatty(STDIN_FILENO) == 1; }

    // A shell waits for the programs it starts in the foreground.
    bool IsSharedWithPrompt() override { return false; }

    // A byte at a time, so that a pipe or file shared with later readers keeps what follows.
    InputLine ReadLine(std::size_t limit) override {
        return ReadLineOfBytes(
            [](char& byte) {
                for (;;) {
                    const ssize_t read = ::read(STDIN_FILENO, &byte, 1);
                    if (read == 1) {
                        return ByteRead::Byte;
                    }
                    if (read == 0) {
                        return ByteRead::End;
                    }
                    if (errno != EINTR) {
                        return ByteRead::Failed;
                    }
                }
            },
            limit);
    }
};

}  // namespace

std::unique_ptr<ConsoleInput> NativeConsoleInput() {
    return std::make_unique<PosixConsoleInput>();
}

}  // namespace keyloom
