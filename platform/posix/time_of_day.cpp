/*
 * Sums the time in double and narrows to float only once, at the end.
 */
#include "platform/posix/time_of_day.h"

#include <cmath>

namespace keyloom::posix {

float SecondsOfDay(int hour, int minute, int second, long nanoseconds) {
    constexpr float kSecondsPerDay = 86400.0f;
    const double seconds = hour * 3600.0 + minute * 60.0 + second + nanoseconds / 1e9;
    const auto rounded = static_cast<float>(seconds);
    // Floats just below 86400 lie 1/128 apart, so 23:59:59.999 rounds to 86400 and is returned as
    // 86399.9921875.
    return rounded < kSecondsPerDay ? rounded : std::nextafter(kSecondsPerDay, 0.0f);
}

}  // namespace keyloom::posix
