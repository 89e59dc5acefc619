// The digit grouping of the report's byte counts on any 64-bit number: "-" for a negative one,
// then groups of three digits counted from the right, split by ".", the first group of one to
// three digits; without the points it is the number's decimal text, as written here with a
// 128-bit integer (so the most negative number has its magnitude too).
//
// Input: the number's 8 bytes, little-endian; shorter inputs are filled with zeros.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/native_decimal.h"
#include "sysinfo/system.h"

namespace {

void Check(std::int64_t number) {
    const std::string grouped = keyloom::System::PutPoints(number);
    const std::string decimal = SignedDecimal(number);

    std::string withoutPoints;
    for (const char c : grouped) {
        if (c != '.') {
            withoutPoints += c;
        }
    }
    KEYLOOM_FUZZ_CHECK(withoutPoints == decimal);

    const std::size_t digitsStart = number < 0 ? 1 : 0;
    KEYLOOM_FUZZ_CHECK(grouped.size() > digitsStart);
    KEYLOOM_FUZZ_CHECK((grouped[0] == '-') == (number < 0));
    // Groups from the right: a point before every three digits, none at either end.
    std::size_t digitsSincePoint = 0;
    std::size_t groups = 1;
    for (std::size_t i = grouped.size(); i-- > digitsStart;) {
        if (grouped[i] == '.') {
            KEYLOOM_FUZZ_CHECK(digitsSincePoint == 3);
            KEYLOOM_FUZZ_CHECK(i > digitsStart);
            digitsSincePoint = 0;
            ++groups;
        } else {
            KEYLOOM_FUZZ_CHECK(grouped[i] >= '0' && grouped[i] <= '9');
            ++digitsSincePoint;
        }
    }
    KEYLOOM_FUZZ_CHECK(digitsSincePoint >= 1 && digitsSincePoint <= 3);
    const std::size_t digitCount = decimal.size() - digitsStart;
    KEYLOOM_FUZZ_CHECK(groups == (digitCount + 2) / 3);
}

}  // namespace

// Once before the inputs: the numbers where the count of digits changes, of both signs, and the
// two ends of the range.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::int64_t power = 1;
    for (int digits = 1; digits <= 19; ++digits) {
        for (const std::int64_t number : {power - 1, power, power + 1}) {
            Check(number);
            Check(-number);
        }
        if (digits < 19) {
            power *= 10;
        }
    }
    Check(INT64_MAX);
    Check(INT64_MIN);
    Check(INT64_MIN + 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, std::min(size, sizeof bits));
    const auto number = static_cast<std::int64_t>(bits);
    Check(number);
    // Its neighbours too, so that every input also tries the numbers where a digit is added.
    Check(static_cast<std::int64_t>(bits + 1));
    Check(static_cast<std::int64_t>(bits - 1));
    return 0;
}
