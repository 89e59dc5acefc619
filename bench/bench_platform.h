#pragma once

#include "tests/support/failing_platform.h"

namespace keyloom::bench {

// A platform for timing code that asks only for character codes and the time of day: Latin-1
// codes, a fixed time, and every other query failing the Win32 way. Unlike the test fake it
// records nothing, so it costs the same on every iteration.
class BenchPlatform final : public testing::FailingPlatform {
  public:
    float SecondsSinceMidnight() override { return 43200.5f; }
};

}  // namespace keyloom::bench
