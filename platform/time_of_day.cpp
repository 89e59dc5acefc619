#include "platform/time_of_day.h"

#include <cmath>

namespace keyloom {

float SecondsOfDay(int hour, int minute, int second, double fraction) {
    constexpr float kSecondsPerDay = 86400.0f;
    const double seconds = hour * 3600.0 + minute * 60.0 + second + fraction;
    const auto rounded = static_cast<float>(seconds);
    // Rounding to a float may reach the next day, which has no time of this one.
    return rounded < kSecondsPerDay ? rounded : std::nextafter(kSecondsPerDay, 0.0f);
}

}  // namespace keyloom
