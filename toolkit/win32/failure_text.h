#pragma once

#include <windows.h>

#include <string>

namespace keyloom::toolkit::win32 {

// The text of a box that ends the program: the program's words, then the system's for the
// error where it has some.
std::wstring FailureText(const wchar_t* what, DWORD error);

}  // namespace keyloom::toolkit::win32
