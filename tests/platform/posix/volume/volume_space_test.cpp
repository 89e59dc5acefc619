#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/posix/volume/volume_space.h"

namespace keyloom::posix {
namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

TEST(VolumeSpaceFromCounts, MultipliesByTheFragmentSize) {
    // A 4 TiB disk of 4 KiB blocks: more bytes than 32 bits hold.
    const auto space = VolumeSpaceFromCounts({1ull << 30, 3ull << 28, 5ull << 27, 4096});
    ASSERT_TRUE(space.has_value());
    EXPECT_EQ(space->totalBytes, 1ull << 42);
    EXPECT_EQ(space->totalFreeBytes, 3ull << 40);
    EXPECT_EQ(space->freeBytesAvailable, 5ull << 39);
}

TEST(VolumeSpaceFromCounts, RefusesSizesBeyond64Bits) {
    const BlockCounts cases[] = {
        {kMax / 512 + 1, 0, 0, 512},
        {1, kMax, 0, 2},
        {1, 0, 1ull << 53, 1ull << 11},
    };
    for (const auto& counts : cases) {
        EXPECT_FALSE(VolumeSpaceFromCounts(counts).has_value()) << counts.blocks;
    }
    EXPECT_EQ(BytesOfBlocks(kMax / 4096, 4096), kMax / 4096 * 4096);
}

}  // namespace
}  // namespace keyloom::posix
