#include <gtest/gtest.h>

#include <bitset>
#include <cstddef>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/win32/library_error.h"

namespace keyloom::win32 {
namespace {

struct Thrown {
    std::type_index type = typeid(void);
    std::string what;
};

Thrown WhatIsThrown(const std::function<void()>& fault) {
    try {
        fault();
    } catch (const std::exception& error) {
        return {typeid(error), error.what()};
    }
    return {};
}

// What the Windows program's C++ library throws for each kind of fault, with the program's
// stand-ins linked in: a misuse as LibraryError with the library's words, never one of the
// library's types that carry their own strings, and a failed allocation as the library's own
// small types.
TEST(LibraryErrors, EachFaultThrowsItsType) {
    std::allocator<int> allocator;
    // More than half the address space, which no object can take, but a size of bytes can still
    // say; then more than that can say.
    volatile std::size_t pastTheLargest =
        std::numeric_limits<std::ptrdiff_t>::max() / sizeof(int) + 1;
    volatile std::size_t pastAnySize = std::numeric_limits<std::size_t>::max() / sizeof(int) + 1;
    const struct {
        const char* what;
        std::function<void()> fault;
        std::type_index type;
        const char* words;  // a part of the library's text, or nothing to look for
    } cases[] = {
        {"a string's part past its end", [] { (void)std::string("abc").substr(5); },
         typeid(LibraryError),
         "basic_string::substr: __pos (which is 5) > this->size() (which is 3)"},
        {"an element past a vector's end", [] { (void)std::vector<int>(2).at(2); },
         typeid(LibraryError),
         "vector::_M_range_check: __n (which is 2) >= this->size() (which is 2)"},
        {"a string longer than the largest",
         [] { std::string().reserve(std::string().max_size() + 1); }, typeid(LibraryError),
         "basic_string::_M_create"},
        {"bits from a text that is not bits", [] { (void)std::bitset<8>(std::string("2")); },
         typeid(LibraryError), "bitset::_M_copy_from_ptr"},
        {"more ints than memory can hold", [&] { (void)allocator.allocate(pastTheLargest); },
         typeid(std::bad_alloc), ""},
        {"more ints than a size can count", [&] { (void)allocator.allocate(pastAnySize); },
         typeid(std::bad_array_new_length), ""},
        {"an empty function called", [] { std::function<void()>()(); },
         typeid(std::bad_function_call), ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const Thrown thrown = WhatIsThrown(row.fault);
        EXPECT_EQ(thrown.type, row.type) << thrown.type.name();
        EXPECT_NE(thrown.what.find(row.words), std::string::npos) << thrown.what;
    }
}

}  // namespace
}  // namespace keyloom::win32
