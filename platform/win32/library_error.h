#pragma once

#include <cstdarg>
#include <exception>

namespace keyloom::win32 {

// What the Windows program's C++ library throws for a misuse of one of its types, with the
// library's words. The words are kept in the exception itself, cut short where they are long.
class LibraryError final : public std::exception {
  public:
    explicit LibraryError(const char* what) noexcept;
    // The words from a format of the library's: %s, %zu and %% are what it uses.
    LibraryError(const char* format, std::va_list arguments) noexcept;
    const char* what() const noexcept override { return what_; }

  private:
    char what_[256] = {};
};

}  // namespace keyloom::win32
