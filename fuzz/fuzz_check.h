#pragma once

#include <cstdio>
#include <cstdlib>

// A broken invariant of a fuzz target: said on standard error and ended with abort(), which
// libFuzzer reports as a crash, keeping the input. Unlike assert it holds in every build type.
#define KEYLOOM_FUZZ_CHECK(condition)                                                  \
    do {                                                                               \
        if (!(condition)) {                                                            \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, \
                         #condition);                                                  \
            std::abort();                                                              \
        }                                                                              \
    } while (false)
