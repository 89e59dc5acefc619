#include <gtest/gtest.h>

#include "platform/posix/texts/meminfo.h"
#include "tests/platform/posix/samples.h"

namespace keyloom::posix {
namespace {

TEST(MemoryStatusFromMeminfo, ReadsTotalAvailableAndLoad) {
    struct Case {
        const char* sample;
        std::uint64_t totalPhys;
        std::uint64_t availPhys;
        std::uint32_t memoryLoad;
    };
    const Case cases[] = {
        // 39.6 per cent in use rounds up.
        {"meminfo_modern.txt", 16318584ull * 1024, 9856000ull * 1024, 40},
        // No MemAvailable: MemFree + Buffers + Cached; 51.1 per cent rounds down.
        {"meminfo_old_kernel.txt", 2054596ull * 1024, (104236ull + 98412 + 802112) * 1024, 51},
        {"meminfo_no_total.txt", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        const MemoryStatus status = MemoryStatusFromMeminfo(testing::ReadSample(c.sample));
        EXPECT_EQ(status.totalPhys, c.totalPhys);
        EXPECT_EQ(status.availPhys, c.availPhys);
        EXPECT_EQ(status.memoryLoad, c.memoryLoad);
    }
}

TEST(MemoryStatusFromMeminfo, EmptyTextGivesZeros) {
    const MemoryStatus status = MemoryStatusFromMeminfo("");
    EXPECT_EQ(status.totalPhys, 0u);
    EXPECT_EQ(status.availPhys, 0u);
    EXPECT_EQ(status.memoryLoad, 0u);
}

}  // namespace
}  // namespace keyloom::posix
