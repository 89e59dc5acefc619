#pragma once

#include <windows.h>

#include <string>

#include "toolkit/program_words.h"

namespace keyloom::toolkit::win32 {

// The program's words as its boxes show them, made once: the caption, and the whole sentences
// of the failures that end the program ("<title> <phrase>.").
struct BoxWords {
    explicit BoxWords(const ProgramWords& words);

    std::wstring caption;
    std::wstring cannotOpenWindow;
    std::wstring unexpectedError;
};

// The text of a box that ends the program: the program's words, then the system's for the
// error where it has some.
std::wstring FailureText(const std::wstring& what, DWORD error);

}  // namespace keyloom::toolkit::win32
