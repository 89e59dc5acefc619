#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace keyloom {

// An unsigned 128-bit integer held in two 64-bit limbs. The square of a 64-bit code sum needs
// it, and the 32-bit targets have no native 128-bit type. Arithmetic wraps modulo 2^128, as
// the unsigned built-in types do.
class UInt128 {
  public:
    constexpr UInt128() = default;
    constexpr UInt128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

    constexpr std::uint64_t High() const { return high_; }
    constexpr std::uint64_t Low() const { return low_; }

    // The limbs are declared high first so that the default ordering is the numeric one.
    friend constexpr auto operator<=>(const UInt128&, const UInt128&) = default;

  private:
    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

struct UInt128Division {
    UInt128 quotient;
    std::uint64_t remainder = 0;

    friend bool operator==(const UInt128Division&, const UInt128Division&) = default;
};

// The full product of two 64-bit values.
UInt128 Multiply(std::uint64_t a, std::uint64_t b);

UInt128 Add(UInt128 value, std::uint64_t addend);
UInt128 Subtract(UInt128 value, std::uint64_t subtrahend);

// The floor of value / divisor and what is left over. The divisor must not be 0.
UInt128Division Divide(UInt128 value, std::uint64_t divisor);

// Base ten, without leading zeros ("0" for zero).
std::string DecimalText(UInt128 value);

}  // namespace keyloom
