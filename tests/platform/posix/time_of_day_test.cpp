#include <gtest/gtest.h>

#include "platform/posix/time_of_day.h"

namespace keyloom::posix {
namespace {

TEST(SecondsOfDay, CountsFromMidnightWithTheFraction) {
    struct Case {
        int hour, minute, second;
        long nanoseconds;
        float expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0.0f},        {0, 0, 0, 250'000'000, 0.25f},
        {0, 1, 1, 0, 61.0f},       {12, 34, 56, 500'000'000, 45296.5f},
        {23, 59, 59, 0, 86399.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(SecondsOfDay(c.hour, c.minute, c.second, c.nanoseconds), c.expected)
            << c.hour << ":" << c.minute << ":" << c.second << "." << c.nanoseconds;
    }
}

TEST(SecondsOfDay, StaysBelowADayInItsLastMoments) {
    // Floats near 86400 are 1/128 s apart, so these would round to a full day.
    const float lastMoment = SecondsOfDay(23, 59, 59, 999'999'999);
    EXPECT_LT(lastMoment, 86400.0f);
    EXPECT_GT(lastMoment, 86399.98f);
    EXPECT_LT(SecondsOfDay(23, 59, 60, 500'000'000), 86400.0f);  // a leap second
}

}  // namespace
}  // namespace keyloom::posix
