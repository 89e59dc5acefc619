#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace keyloom::win32 {

// The A calls speak the system's ANSI code page and the port speaks UTF-8; these convert at
// that boundary.

// An answer of an A call as UTF-8. Bytes the code page does not define come out as U+FFFD.
std::string Utf8FromAnsi(std::string_view ansi);

// A UTF-8 text as an argument of an A call. Empty when it is no valid UTF-8, holds a NUL (which
// would cut the argument short and name another file) or has a character the code page cannot
// hold (a look-alike put in its place would name another file too).
std::optional<std::string> AnsiFromUtf8(std::string_view utf8);

// The code of one character in the ANSI code page, as Platform::AnsiCode gives it.
int AnsiCodeOf(char32_t character);

}  // namespace keyloom::win32
