/*
 * Tests 128-bit unsigned arithmetic built from two 64-bit limbs, written as (high, low). Tables of
 * hand-picked values sit at the limb boundary, where carries, borrows and overflow occur. Multiply
 * and Add also serve to build inputs for the division and decimal tests, so an error in them can
 * make those tests fail too. The printers at the top make failed comparisons readable.
 */
#include "derive/wide_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace keyloom {

// GoogleTest finds this through argument-dependent lookup, so it has to stand in keyloom itself
// and not in the unnamed namespace below. Hex output is sticky on a stream, hence the return to
// std::dec at the end.
void PrintTo(const UInt128& value, std::ostream* os) {
    *os << std::hex << std::uppercase << "{0x" << value.High() << ", 0x" << value.Low() << "}"
        << std::dec;
}

// The quotient appears in hex and the remainder in decimal, since the call for the quotient leaves
// the stream in decimal.
void PrintTo(const UInt128Division& division, std::ostream* os) {
    PrintTo(division.quotient, os);
    *os << " remainder " << division.remainder;
}

namespace {

constexpr std::uint64_t kMax = UINT64_MAX;
constexpr std::uint64_t kBit63 = std::uint64_t{1} << 63;

// The first and third pairs have the larger low limb on the smaller value, so a comparison that
// looked at the low limb first would fail.
TEST(UInt128, OrdersByHighLimbFirst) {
    EXPECT_LT(UInt128(0, kMax), UInt128(1, 0));
    EXPECT_LT(UInt128(1, 0), UInt128(1, 1));
    EXPECT_GT(UInt128(kBit63, 0), UInt128(kBit63 - 1, kMax));
    EXPECT_EQ(UInt128(), UInt128(0, 0));
}

// No product may lose its upper half. For example kMax * 2 = 2^65 - 2 = 1 * 2^64 + (2^64 - 2),
// which is (1, kMax - 1).
TEST(UInt128, MultiplyGivesTheFullProduct) {
    struct Case {
        std::uint64_t a;
        std::uint64_t b;
        UInt128 product;
    };
    const Case cases[] = {
        {0, kMax, UInt128(0, 0)},
        {1, kMax, UInt128(0, kMax)},
        {0xFFFFFFFF, 0xFFFFFFFF, UInt128(0, 0xFFFFFFFE00000001)},
        // The middle column carries into the high limb.
        {std::uint64_t{1} << 32, std::uint64_t{1} << 32, UInt128(1, 0)},
        {kMax, 2, UInt128(1, kMax - 1)},
        {kBit63, kBit63, UInt128(std::uint64_t{1} << 62, 0)},
        // (2^64 - 1)^2 = 2^128 - 2^65 + 1, the largest product.
        {kMax, kMax, UInt128(kMax - 1, 1)},
        {0x0123456789ABCDEF, 0xFEDCBA9876543210, UInt128(0x0121FA00AD77D742, 0x2236D88FE5618CF0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Multiply(c.a, c.b), c.product) << c.a << " * " << c.b;
        // Swapping the factors exchanges the two cross products, so a carry dropped from just one
        // of them is noticed.
        EXPECT_EQ(Multiply(c.b, c.a), c.product) << c.b << " * " << c.a;
    }
}

// For (3, 10) + kMax the low limb becomes 10 + 2^64 - 1 = 2^64 + 9, so 9 stays and 1 carries into
// the high limb, giving (4, 9). Going back, 9 is less than kMax, so the subtraction borrows that 1
// again.
TEST(UInt128, AddAndSubtractCarryAcrossTheLimbs) {
    struct Case {
        UInt128 value;
        std::uint64_t operand;
        UInt128 sum;
    };
    // Each sum minus the operand gives the value back, so one table checks both directions.
    const Case cases[] = {
        {UInt128(0, 1), 0, UInt128(0, 1)},
        {UInt128(0, kMax), 1, UInt128(1, 0)},
        {UInt128(5, kMax), kMax, UInt128(6, kMax - 1)},
        {UInt128(3, 10), kMax, UInt128(4, 9)},
        {UInt128(kBit63 - 1, kMax), 1, UInt128(kBit63, 0)},
        // Both wrap modulo 2^128.
        {UInt128(kMax, kMax), 1, UInt128(0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Add(c.value, c.operand), c.sum) << "operand " << c.operand;
        EXPECT_EQ(Subtract(c.sum, c.operand), c.value) << "operand " << c.operand;
    }
}

// The quotient needs its high limb once the value's high limb reaches the divisor; otherwise it
// fits the low one. As a small example, 2^64 = 10 * 1844674407370955161 + 6, and that quotient is
// 0x1999999999999999.
TEST(UInt128, DivideGivesQuotientAndRemainder) {
    struct Case {
        UInt128 value;
        std::uint64_t divisor;
        UInt128Division expected;
    };
    const Case cases[] = {
        {UInt128(0, 7), 1, {UInt128(0, 7), 0}},
        {UInt128(0, 100), 7, {UInt128(0, 14), 2}},
        {UInt128(1, 0), 10, {UInt128(0, 0x1999999999999999), 6}},
        {UInt128(5, 0), std::uint64_t{1} << 32, {UInt128(0, 0x500000000), 0}},
        // 2^127 / 3
        {UInt128(kBit63, 0), 3, {UInt128(0x2AAAAAAAAAAAAAAA, 0xAAAAAAAAAAAAAAAA), 2}},
        // 2^128 - 1 = (2^64 - 1)(2^64 + 1)
        {UInt128(kMax, kMax), kMax, {UInt128(1, 1), 0}},
        // A divisor of 2^63 or more makes the running remainder overflow 64 bits when shifted.
        {UInt128(kMax, kMax), kBit63 + 1, {UInt128(1, 0xFFFFFFFFFFFFFFFC), 3}},
        {UInt128(kMax - 1, kMax), kMax, {UInt128(0, kMax), kMax - 1}},
        {UInt128(0x0123456789ABCDEF, 0xFEDCBA9876543210),
         0x89ABCDEF01234567,
         {UInt128(0, 0x021D9EAD8105DB86), 0x4C2F35406F7BC126}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Divide(c.value, c.divisor), c.expected) << "divisor " << c.divisor;
    }
}

// Builds quotient * divisor + remainder and expects Divide to take it apart again. New rows must
// keep the remainder below the divisor, or the division would rightly give a larger quotient.
// Under that rule the sum stays below 2^128, so the Add cannot wrap.
TEST(UInt128, DivideUndoesMultiplyAndAdd) {
    struct Case {
        std::uint64_t quotient;
        std::uint64_t divisor;
        std::uint64_t remainder;
    };
    const Case cases[] = {
        {kMax, kMax, kMax - 1},
        {kMax, 2, 1},
        {1, kMax, 12345},
        {0x9E3779B97F4A7C15, 0xBF58476D1CE4E5B9, 0xBF58476D1CE4E5B8},
        {kBit63 + 12345, kBit63 + 1, kBit63},
        {0x94D049BB133111EB, 0xFFFFFFFF, 0xFFFFFFFE},
    };
    for (const Case& c : cases) {
        const UInt128 value = Add(Multiply(c.quotient, c.divisor), c.remainder);
        // The quotient is a single limb in the table, so the expected high limb is zero.
        const UInt128Division expected{UInt128(0, c.quotient), c.remainder};
        EXPECT_EQ(Divide(value, c.divisor), expected) << c.quotient << " * " << c.divisor;
    }
}

// 10^19 is the largest power of ten that fits in a limb, so values around it show where the text
// is joined. For 2 * 10^19 + 5 the part below 10^19 is just 5 and needs 18 zeros before it;
// without them the text would read "25". The largest value has 39 digits.
TEST(UInt128, DecimalTextIsExactWithoutLeadingZeros) {
    struct Case {
        UInt128 value;
        std::string text;
    };
    const Case cases[] = {
        {UInt128(0, 0), "0"},
        {UInt128(0, 7), "7"},
        {UInt128(0, 10'000'000'000'000'000'000u), "10000000000000000000"},
        {UInt128(0, kMax), "18446744073709551615"},
        {UInt128(1, 0), "18446744073709551616"},
        // Chunks of the text below the leading one keep their inner zeros.
        {Multiply(10'000'000'000'000'000'000u, 10), "100000000000000000000"},
        {Add(Multiply(10'000'000'000'000'000'000u, 2), 5), "20000000000000000005"},
        {Multiply(10'000'000'000'000'000'000u, 10'000'000'000'000'000'000u),
         "100000000000000000000000000000000000000"},
        {UInt128(kBit63, 0), "170141183460469231731687303715884105728"},
        {UInt128(kMax, kMax), "340282366920938463463374607431768211455"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalText(c.value), c.text);
    }
}

}  // namespace
}  // namespace keyloom
