#pragma once

namespace keyloom::posix {

// Seconds since midnight of a wall-clock time, with the fraction of a second. Always below
// 86400, also where float rounding of the last moments of a day would reach it.
float SecondsOfDay(int hour, int minute, int second, long nanoseconds);

}  // namespace keyloom::posix
