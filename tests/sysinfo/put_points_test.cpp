/*
 * Checks the grouping of 64-bit numbers with points, first for zero and positive values, then for
 * negative ones. Both tests run to the end of the type's range.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "sysinfo/system.h"

namespace keyloom {
namespace {

TEST(PutPoints, GroupsDigitsInThreesFromTheRight) {
    const struct {
        std::int64_t number;
        const char* grouped;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {45, "45"},
        {512, "512"},
        {1024, "1.024"},
        {65536, "65.536"},
        {999999, "999.999"},
        {1048576, "1.048.576"},
        {268435456, "268.435.456"},
        {2147483647, "2.147.483.647"},
        {2147483648, "2.147.483.648"},
        {512110190592, "512.110.190.592"},
        {std::numeric_limits<std::int64_t>::max(), "9.223.372.036.854.775.807"},
    };
    // The cases lie around the group edges: 512 gets no point, 1024 gets one and 1048576 two.
    // 2147483648 is one more than a signed 32-bit number holds.
    for (const auto& c : cases) {
        EXPECT_EQ(System::PutPoints(c.number), c.grouped) << c.number;
    }
}

TEST(PutPoints, NegativeNumbersCarryTheSignBeforeTheGroupedDigits) {
    EXPECT_EQ(System::PutPoints(-1), "-1");
    // The sign does not count as a digit, so three digits still get no point.
    EXPECT_EQ(System::PutPoints(-512), "-512");
    EXPECT_EQ(System::PutPoints(-1024), "-1.024");
    EXPECT_EQ(System::PutPoints(-268435456), "-268.435.456");
    // The lowest value has no positive counterpart in 64 bits, so negating it as a signed number
    // would overflow.
    EXPECT_EQ(System::PutPoints(std::numeric_limits<std::int64_t>::min()),
              "-9.223.372.036.854.775.808");
}

}  // namespace
}  // namespace keyloom
