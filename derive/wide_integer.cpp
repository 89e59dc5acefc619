#include "derive/wide_integer.h"

#include <algorithm>
#include <cassert>

namespace keyloom {
namespace {

constexpr std::uint64_t kLowHalf = 0xFFFFFFFFu;

// The largest power of ten that fits in 64 bits: the decimal text is produced in chunks of
// this many digits so that each chunk can be written with 64-bit arithmetic.
constexpr std::uint64_t kDecimalChunk = 10'000'000'000'000'000'000u;
constexpr int kDecimalChunkDigits = 19;

void AppendReversedDigits(std::uint64_t value, int minimumDigits, std::string& text) {
    int written = 0;
    do {
        text.push_back(static_cast<char>('0' + value % 10));
        value /= 10;
        ++written;
    } while (value != 0 || written < minimumDigits);
}

}  // namespace

UInt128 Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & kLowHalf;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & kLowHalf;
    const std::uint64_t bHigh = b >> 32;

    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t highHigh = aHigh * bHigh;

    // The middle column adds three values below 2^32 each, so it cannot overflow; what it
    // carries past 32 bits goes to the high limb along with the cross products' upper halves.
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kLowHalf) + (highLow & kLowHalf);
    const std::uint64_t low = (middle << 32) | (lowLow & kLowHalf);
    const std::uint64_t high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
    return UInt128(high, low);
}

UInt128 Add(UInt128 value, std::uint64_t addend) {
    const std::uint64_t low = value.Low() + addend;
    const std::uint64_t carry = low < addend ? 1 : 0;
    return UInt128(value.High() + carry, low);
}

UInt128 Subtract(UInt128 value, std::uint64_t subtrahend) {
    const std::uint64_t borrow = value.Low() < subtrahend ? 1 : 0;
    return UInt128(value.High() - borrow, value.Low() - subtrahend);
}

UInt128Division Divide(UInt128 value, std::uint64_t divisor) {
    assert(divisor != 0);
    const std::uint64_t quotientHigh = value.High() / divisor;
    std::uint64_t remainder = value.High() % divisor;
    std::uint64_t quotientLow = 0;
    // Schoolbook division one bit at a time over the low limb. The running remainder stays
    // below the divisor, so after the shift it is below 2 * divisor: a bit shifted out of the
    // top means the true value exceeds 2^64 > divisor, and the wrapped subtraction still
    // yields the right remainder.
    for (int bit = 63; bit >= 0; --bit) {
        const bool overflow = (remainder >> 63) != 0;
        remainder = (remainder << 1) | ((value.Low() >> bit) & 1);
        if (overflow || remainder >= divisor) {
            remainder -= divisor;
            quotientLow |= std::uint64_t{1} << bit;
        }
    }
    return {UInt128(quotientHigh, quotientLow), remainder};
}

std::string DecimalText(UInt128 value) {
    std::string text;
    while (value.High() != 0) {
        const UInt128Division chunk = Divide(value, kDecimalChunk);
        AppendReversedDigits(chunk.remainder, kDecimalChunkDigits, text);
        value = chunk.quotient;
    }
    AppendReversedDigits(value.Low(), 1, text);
    std::reverse(text.begin(), text.end());
    return text;
}

}  // namespace keyloom
