#include "platform/console.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace keyloom {
namespace {

// Text files on Linux end their lines with LF alone.
std::string WithLinuxLineEnds(std::string_view text) {
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            converted += text[i];
        }
    }
    return converted;
}

class PosixConsole final : public Console {
  public:
    bool Write(ConsoleStream stream, std::string_view text) override {
        const int descriptor = stream == ConsoleStream::Output ? STDOUT_FILENO : STDERR_FILENO;
        const std::string converted = WithLinuxLineEnds(text);
        std::string_view rest = converted;
        while (!rest.empty()) {
            const ssize_t written = ::write(descriptor, rest.data(), rest.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return false;
            }
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<Console> NativeConsole() {
    return std::make_unique<PosixConsole>();
}

}  // namespace keyloom
