#include <windows.h>

#include <new>
#include <string>

#include "toolkit/native_backend.h"
#include "toolkit/win32/failure_text.h"

namespace keyloom::toolkit {

// The box of a failure in a window's handler, owned by no window: those that were open are gone
// by now. Task-modal, as the program's boxes are where they have no owner.
void ShowNativeFailure(const ProgramWords& words, Failure failure) {
    constexpr UINT kType = MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND;
    const DWORD error = failure == Failure::OutOfMemory ? ERROR_NOT_ENOUGH_MEMORY : ERROR_SUCCESS;
    try {
        const win32::BoxWords box(words);
        MessageBoxW(nullptr, win32::FailureText(box.unexpectedError, error).c_str(),
                    box.caption.c_str(), kType);
    } catch (const std::bad_alloc&) {
        // Not even the program's words could be copied: the system's for the lack of memory are
        // shown alone, from a buffer that needs no allocation, under the system's caption.
        wchar_t reason[256] = L"";
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       ERROR_NOT_ENOUGH_MEMORY, 0, reason, 256, nullptr);
        MessageBoxW(nullptr, reason, nullptr, kType);
    }
}

}  // namespace keyloom::toolkit
