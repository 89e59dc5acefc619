#include "platform/win32/parent_console.h"

namespace keyloom::win32 {

ParentConsole::~ParentConsole() {
    if (IsValidHandle(handle_)) {
        ::CloseHandle(handle_);
    }
}

HANDLE ParentConsole::Handle() {
    if (!IsValidHandle(handle_) && !tried_) {
        tried_ = true;
        // Fails when the process has a console already, which the device then names.
        ::AttachConsole(ATTACH_PARENT_PROCESS);
        handle_ =
            ::CreateFileA(device_, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, 0, nullptr);
    }
    return handle_;
}

}  // namespace keyloom::win32
