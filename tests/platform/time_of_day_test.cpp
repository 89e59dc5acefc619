#include "platform/time_of_day.h"

#include <gtest/gtest.h>

namespace keyloom {
namespace {

TEST(SecondsOfDay, CountsFromMidnightWithTheFraction) {
    struct Case {
        int hour, minute, second;
        double fraction;
        float expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0.0, 0.0f},        {0, 0, 0, 0.25, 0.25f},      {0, 1, 1, 0.0, 61.0f},
        {12, 34, 56, 0.5, 45296.5f}, {23, 59, 59, 0.0, 86399.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(SecondsOfDay(c.hour, c.minute, c.second, c.fraction), c.expected)
            << c.hour << ":" << c.minute << ":" << c.second << " + " << c.fraction;
    }
}

TEST(SecondsOfDay, StaysBelowADayInItsLastMoments) {
    // Floats near 86400 are 1/128 s apart, so these would round to a full day: the last
    // nanosecond as Linux tells it, the last millisecond as Windows does, and a leap second.
    const float lastMoment = SecondsOfDay(23, 59, 59, 0.999'999'999);
    EXPECT_LT(lastMoment, 86400.0f);
    EXPECT_GT(lastMoment, 86399.98f);
    EXPECT_LT(SecondsOfDay(23, 59, 59, 0.999), 86400.0f);
    EXPECT_LT(SecondsOfDay(23, 59, 60, 0.5), 86400.0f);
}

}  // namespace
}  // namespace keyloom
