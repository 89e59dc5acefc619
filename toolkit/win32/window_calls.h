#pragma once

#include <windows.h>

namespace keyloom::toolkit::win32 {

// The Win32 calls through which the toolkit registers its window class and makes its windows and
// their controls: the system's own unless a test puts a failing one in its place.
struct WindowCalls {
    decltype(&::RegisterClassExW) RegisterClassExW = &::RegisterClassExW;
    decltype(&::CreateWindowExW) CreateWindowExW = &::CreateWindowExW;
};

}  // namespace keyloom::toolkit::win32
