#include "platform/console.h"

#include <windows.h>

#include <algorithm>

namespace keyloom {
namespace {

bool IsValid(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A program of the window subsystem started from a command prompt has no standard output of its
// own; it borrows the console of the prompt that started it, whose lines already end as the
// text's do.
class Win32Console final : public Console {
  public:
    Win32Console() = default;
    Win32Console(const Win32Console&) = delete;
    Win32Console& operator=(const Win32Console&) = delete;

    ~Win32Console() override {
        if (IsValid(parentConsole_)) {
            ::CloseHandle(parentConsole_);
        }
    }

    bool Write(ConsoleStream stream, std::string_view text) override {
        const HANDLE target = Target(stream);
        if (!IsValid(target)) {
            return false;
        }
        while (!text.empty()) {
            const DWORD chunk =
                static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 20));
            DWORD written = 0;
            if (!::WriteFile(target, text.data(), chunk, &written, nullptr) || written == 0) {
                return false;
            }
            text.remove_prefix(written);
        }
        return true;
    }

  private:
    HANDLE Target(ConsoleStream stream) {
        const HANDLE standard =
            ::GetStdHandle(stream == ConsoleStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
        if (IsValid(standard)) {
            return standard;
        }
        if (!IsValid(parentConsole_) && !triedParent_) {
            triedParent_ = true;
            // Fails when the process has a console already, which CONOUT$ then names.
            ::AttachConsole(ATTACH_PARENT_PROCESS);
            parentConsole_ = ::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        }
        return parentConsole_;
    }

    bool triedParent_ = false;
    HANDLE parentConsole_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::unique_ptr<Console> NativeConsole() {
    return std::make_unique<Win32Console>();
}

}  // namespace keyloom
