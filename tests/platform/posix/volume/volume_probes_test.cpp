#include "platform/posix/volume/volume_probes.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <chrono>
#include <string>
#include <vector>

namespace keyloom::posix {
namespace {

using namespace std::chrono_literals;

TEST(VolumeProbes, AVolumeAnswersFromItsChildAsItWouldHere) {
    VolumeProbes probes(10s);
    const std::vector<std::string> volumes = {"/", "/keyloom/no such mount point"};
    const auto root = probes.Ask("/", volumes);
    struct statvfs direct {};
    ASSERT_EQ(::statvfs("/", &direct), 0);
    ASSERT_TRUE(root.has_value());
    EXPECT_TRUE(root->sizesKnown);
    EXPECT_TRUE(root->rootExamined);
    EXPECT_EQ(root->blocks, direct.f_blocks);
    EXPECT_EQ(root->fragmentSize, direct.f_frsize);
    EXPECT_EQ(root->nameMax, direct.f_namemax);

    // Asked together with the root, the missing one answers that nothing could be read.
    const auto missing = probes.Ask("/keyloom/no such mount point", volumes);
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->sizesKnown);
    EXPECT_FALSE(missing->rootExamined);
}

}  // namespace
}  // namespace keyloom::posix
