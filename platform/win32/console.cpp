#include "platform/console.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/win32/parent_console.h"
#include "text/utf16.h"

namespace keyloom {
namespace {

using win32::IsValidHandle;

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != FALSE;
}

// Files and pipes get the text's own bytes.
bool WriteBytes(HANDLE target, std::string_view text) {
    while (!text.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(target, text.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

std::wstring Utf16(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(
        static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
        L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(),
                          static_cast<int>(wide.size()));
    return wide;
}

// A console decodes bytes in its output code page, 437 or 850 in most of the world, so it is
// given characters instead. Older consoles take a few tens of kilobytes per call.
bool WriteCharacters(HANDLE console, std::string_view text) {
    const std::wstring wide = Utf16(text);
    std::wstring_view rest = wide;
    constexpr std::size_t kChunk = 8192;
    while (!rest.empty()) {
        std::size_t chunk = std::min(rest.size(), kChunk);
        // A surrogate pair stays in one call.
        if (chunk < rest.size() && chunk > 1 && text::IsHighSurrogate(rest[chunk - 1])) {
            --chunk;
        }
        DWORD written = 0;
        if (!::WriteConsoleW(console, rest.data(), static_cast<DWORD>(chunk), &written, nullptr) ||
            written == 0) {
            return false;
        }
        rest.remove_prefix(std::min<std::size_t>(written, rest.size()));
    }
    return true;
}

// A program of the window subsystem started from a command prompt has no standard output of its
// own; it borrows the console of the prompt that started it, whose lines already end as the
// text's do.
class Win32Console final : public Console {
  public:
    Win32Console() = default;
    Win32Console(const Win32Console&) = delete;
    Win32Console& operator=(const Win32Console&) = delete;

    bool Write(ConsoleStream stream, std::string_view text) override {
        const HANDLE target = Target(stream);
        if (!IsValidHandle(target)) {
            readerHasGone_ = false;
            return false;
        }
        if (IsConsole(target) ? WriteCharacters(target, text) : WriteBytes(target, text)) {
            return true;
        }
        // A pipe whose reader has closed it answers one of these, as it is closing or closed
        // (wine answers the last).
        const DWORD error = ::GetLastError();
        readerHasGone_ = error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
                         error == ERROR_PIPE_NOT_CONNECTED;
        return false;
    }

    bool ReaderHasGone() const override { return readerHasGone_; }

  private:
    HANDLE Target(ConsoleStream stream) {
        const HANDLE standard =
            ::GetStdHandle(stream == ConsoleStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
        return IsValidHandle(standard) ? standard : parentConsole_.Handle();
    }

    bool readerHasGone_ = false;
    win32::ParentConsole parentConsole_{"CONOUT$"};
};

}  // namespace

std::unique_ptr<Console> NativeConsole() {
    return std::make_unique<Win32Console>();
}

}  // namespace keyloom
