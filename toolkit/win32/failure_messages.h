#pragma once

namespace keyloom::toolkit::win32 {

// The words of the message boxes that end the program, before the system's reason where there is
// one.
inline constexpr const wchar_t* kCannotOpenWindow =
    L"Keyloom cannot open a window and has to close.";
inline constexpr const wchar_t* kUnexpectedError = L"Keyloom has met an error and has to close.";

}  // namespace keyloom::toolkit::win32
