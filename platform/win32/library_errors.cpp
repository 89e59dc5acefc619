#include <cstdarg>
#include <cstddef>
#include <new>
#include <typeinfo>

#include "platform/win32/library_error.h"

namespace keyloom::win32 {
namespace {

class Words {
  public:
    Words(char* text, std::size_t size) : text_(text), end_(text + size - 1) {}
    ~Words() { *text_ = '\0'; }
    Words(const Words&) = delete;
    Words& operator=(const Words&) = delete;

    void Put(char c) {
        if (text_ != end_) {
            *text_++ = c;
        }
    }
    void Put(const char* text) {
        while (*text != '\0') {
            Put(*text++);
        }
    }
    void Put(std::size_t number) {
        char digits[24];
        char* first = digits + sizeof(digits);
        do {
            *--first = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number != 0);
        while (first != digits + sizeof(digits)) {
            Put(*first++);
        }
    }

  private:
    char* text_;
    char* const end_;
};

}  // namespace

LibraryError::LibraryError(const char* what) noexcept {
    Words(what_, sizeof(what_)).Put(what);
}

LibraryError::LibraryError(const char* format, std::va_list arguments) noexcept {
    Words words(what_, sizeof(what_));
    for (const char* at = format; *at != '\0'; ++at) {
        if (at[0] == '%' && at[1] == 's') {
            words.Put(va_arg(arguments, const char*));
            ++at;
        } else if (at[0] == '%' && at[1] == 'z' && at[2] == 'u') {
            words.Put(va_arg(arguments, std::size_t));
            at += 2;
        } else if (at[0] == '%' && at[1] == '%') {
            words.Put('%');
            ++at;
        } else {
            words.Put(*at);
        }
    }
}

}  // namespace keyloom::win32

// Where the C++ library reports a misuse (an index past the end, a length past the largest, a
// bad argument) or a failed allocation. Its own versions throw std::logic_error and its kin,
// whose reference-counted strings bring a second whole implementation of std::string into the
// program, more than a quarter of its size. Nothing in the program catches those types: a window
// procedure ends the program on any exception, with a message, and the command line catches
// none. So the misuses throw one small type of the program's own, with the library's words, and
// the rest the library's own small types. Defined here and linked into the program as an object,
// they stand in for the library's, all of them, so that its archive member is never taken.
namespace std {

void __throw_bad_exception() {
    throw bad_exception();
}
void __throw_bad_alloc() {
    throw bad_alloc();
}
void __throw_bad_array_new_length() {
    throw bad_array_new_length();
}
void __throw_bad_cast() {
    throw bad_cast();
}
void __throw_bad_typeid() {
    throw bad_typeid();
}
void __throw_logic_error(const char* what) {
    throw keyloom::win32::LibraryError(what);
}
void __throw_domain_error(const char* what) {
    throw keyloom::win32::LibraryError(what);
}
void __throw_invalid_argument(const char* what) {
    throw keyloom::win32::LibraryError(what);
}
void __throw_length_error(const char* what) {
    throw keyloom::win32::LibraryError(what);
}
void __throw_out_of_range(const char* what) {
    throw keyloom::win32::LibraryError(what);
}
void __throw_out_of_range_fmt(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const keyloom::win32::LibraryError error(format, arguments);
    va_end(arguments);
    throw error;
}
void __throw_runtime_error(const char* what) {
    throw keyloom::win32::LibraryError(what);
}
void __throw_range_error(const char* what) {
    throw keyloom::win32::LibraryError(what);
}
void __throw_overflow_error(const char* what) {
    throw keyloom::win32::LibraryError(what);
}
void __throw_underflow_error(const char* what) {
    throw keyloom::win32::LibraryError(what);
}

}  // namespace std
