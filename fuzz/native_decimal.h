#pragma once

#include <string>

// The decimal text of a number, written with the compiler's own 128-bit integers: the fuzz
// targets' independent account of what Keyloom's own arithmetic and digits must give.

inline std::string UnsignedDecimal(unsigned __int128 value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

inline std::string SignedDecimal(__int128 value) {
    using Unsigned = unsigned __int128;
    const Unsigned magnitude = value < 0 ? Unsigned(0) - Unsigned(value) : Unsigned(value);
    return value < 0 ? "-" + UnsignedDecimal(magnitude) : UnsignedDecimal(magnitude);
}
