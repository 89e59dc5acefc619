#pragma once

#include <windows.h>

namespace keyloom::toolkit::win32 {

// The Win32 calls through which the toolkit registers its window class, makes its windows and
// their controls, and beeps at what it cannot do: the system's own unless a test puts a failing
// or recording one in its place.
struct WindowCalls {
    decltype(&::RegisterClassExW) RegisterClassExW = &::RegisterClassExW;
    decltype(&::CreateWindowExW) CreateWindowExW = &::CreateWindowExW;
    decltype(&::MessageBeep) MessageBeep = &::MessageBeep;
};

}  // namespace keyloom::toolkit::win32
