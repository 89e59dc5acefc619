#include "platform/window_program.h"

#include <windows.h>

#include <string>

namespace keyloom {
namespace {

// The full path of this program's file; empty when the system cannot give it.
std::wstring OwnPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), size);
        if (length == 0) {
            return {};
        }
        // A path that fills the buffer may have been cut short.
        if (length < size) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

bool StartWindowProgram() {
    std::wstring path = OwnPath();
    const std::size_t folderEnd = path.find_last_of(L"\\/");
    const std::size_t extension = path.find_last_of(L'.');
    if (path.empty() || extension == std::wstring::npos ||
        (folderEnd != std::wstring::npos && extension < folderEnd)) {
        return false;
    }
    path.replace(extension, std::wstring::npos, L".exe");
    // CreateProcessW may write into the command line it is given.
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started = {};
    // No handles pass on: the window program keeps nothing of the console, which the prompt
    // takes back as soon as this program ends.
    if (!::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &started)) {
        return false;
    }
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    return true;
}

}  // namespace keyloom
