#include <windows.h>

#include <new>
#include <string>

#include "toolkit/native_backend.h"
#include "toolkit/win32/failure_messages.h"
#include "toolkit/win32/failure_text.h"

namespace keyloom::toolkit {

// The box of a failure in a window's handler, owned by no window: those that were open are gone
// by now. Task-modal, as the program's boxes are where they have no owner. Where even the
// system's words cannot be had, the program's are shown alone.
void ShowNativeFailure(Failure failure) {
    const DWORD error = failure == Failure::OutOfMemory ? ERROR_NOT_ENOUGH_MEMORY : ERROR_SUCCESS;
    std::wstring text;
    try {
        text = win32::FailureText(win32::kUnexpectedError, error);
    } catch (const std::bad_alloc&) {
        // Shown below with the program's words alone.
    }
    MessageBoxW(nullptr, text.empty() ? win32::kUnexpectedError : text.c_str(), L"Keyloom",
                MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

}  // namespace keyloom::toolkit
