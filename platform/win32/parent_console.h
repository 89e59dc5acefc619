#pragma once

#include <windows.h>

namespace keyloom::win32 {

// Whether a handle names anything: Windows answers a missing one with either value.
inline bool IsValidHandle(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A program of the window subsystem started from a command prompt has no standard handles of
// its own; it borrows the console of the prompt that started it. This is one end of that console,
// opened the first time it is asked for and closed when this object goes.
class ParentConsole {
  public:
    // device is "CONIN$" or "CONOUT$".
    explicit ParentConsole(const char* device) : device_(device) {}
    ~ParentConsole();

    ParentConsole(const ParentConsole&) = delete;
    ParentConsole& operator=(const ParentConsole&) = delete;

    // The console's end; INVALID_HANDLE_VALUE when there is none, which is tried once only.
    HANDLE Handle();

  private:
    const char* device_;
    bool tried_ = false;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace keyloom::win32
