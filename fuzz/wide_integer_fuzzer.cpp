// The 128-bit arithmetic behind the derivation, on any operands, against the compiler's own
// unsigned __int128. A derivation reaches the high limb only for names of more than 2^34
// characters, so its digits target cannot get there; this one can.
//
// Input: 16 bytes of value (high limb first), 8 of a first and 8 of a second operand,
// little-endian; shorter inputs are filled with zeros.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "derive/wide_integer.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/native_decimal.h"

namespace {

using Native = unsigned __int128;

Native FromLimbs(keyloom::UInt128 value) {
    return Native(value.High()) << 64 | value.Low();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t words[4] = {};
    std::memcpy(words, data, std::min(size, sizeof words));
    const keyloom::UInt128 value(words[0], words[1]);
    const Native native = FromLimbs(value);
    const std::uint64_t a = words[2];
    const std::uint64_t b = words[3];

    KEYLOOM_FUZZ_CHECK(FromLimbs(keyloom::Multiply(a, b)) == Native(a) * b);
    KEYLOOM_FUZZ_CHECK(FromLimbs(keyloom::Add(value, a)) == native + a);
    KEYLOOM_FUZZ_CHECK(FromLimbs(keyloom::Subtract(value, a)) == native - a);
    for (const std::uint64_t divisor : {a, b, std::uint64_t{10'000'000'000'000'000'000u}}) {
        if (divisor == 0) {
            continue;
        }
        const keyloom::UInt128Division division = keyloom::Divide(value, divisor);
        KEYLOOM_FUZZ_CHECK(FromLimbs(division.quotient) == native / divisor);
        KEYLOOM_FUZZ_CHECK(division.remainder == native % divisor);
    }
    KEYLOOM_FUZZ_CHECK(keyloom::DecimalText(value) == UnsignedDecimal(native));

    const keyloom::UInt128 other(b, a);
    const Native otherNative = FromLimbs(other);
    KEYLOOM_FUZZ_CHECK((value < other) == (native < otherNative));
    KEYLOOM_FUZZ_CHECK((value == other) == (native == otherNative));
    return 0;
}
