#include <gtest/gtest.h>

#include <optional>

#include "platform/posix/texts/kernel_release.h"

namespace keyloom::posix {
namespace {

TEST(ParseKernelRelease, ReadsTheLeadingNumbers) {
    struct Case {
        const char* release;
        std::optional<KernelVersion> version;
    };
    const Case cases[] = {
        {"6.18.44-fc-v2633", KernelVersion{6, 18, 44}},
        {"6.1.0-18-amd64", KernelVersion{6, 1, 0}},
        {"5.15.0-91-generic", KernelVersion{5, 15, 0}},
        {"3.10.0-1160.el7.x86_64", KernelVersion{3, 10, 0}},
        {"2.6.32", KernelVersion{2, 6, 32}},
        {"6.8", KernelVersion{6, 8, 0}},
        {"6.10-rc3", KernelVersion{6, 10, 0}},
        {"6.5.0+", KernelVersion{6, 5, 0}},
        {"5.10.120.x", KernelVersion{5, 10, 120}},
        {"4.19.", KernelVersion{4, 19, 0}},
        {"6.1.99999999999-big", std::nullopt},
        {"99999999999.1", std::nullopt},
        {"6", std::nullopt},
        {"6.", std::nullopt},
        {"6.x", std::nullopt},
        {"v6.1", std::nullopt},
        {"-6.1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        const auto version = ParseKernelRelease(c.release);
        ASSERT_EQ(version.has_value(), c.version.has_value());
        if (version) {
            EXPECT_EQ(version->major, c.version->major);
            EXPECT_EQ(version->minor, c.version->minor);
            EXPECT_EQ(version->patch, c.version->patch);
        }
    }
}

}  // namespace
}  // namespace keyloom::posix
