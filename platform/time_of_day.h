#pragma once

namespace keyloom {

// Seconds since midnight of a wall-clock time, with the fraction of its second (0 to below 1).
// Always below 86400, also where float rounding of the last moments of a day would reach it.
float SecondsOfDay(int hour, int minute, int second, double fraction);

}  // namespace keyloom
