#include "platform/posix/volume/volume_probes.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <chrono>
#include <string>
#include <vector>

namespace keyloom::posix {
namespace {

using namespace std::chrono_literals;

// The probe's own program, asked as the platform asks it.
using Probes = DeadlineProbes<VolumeProbes>;

TEST(VolumeProbes, EveryMountAnswersFromTheProbeInTheOrderAsked) {
    Probes probes(10s, KEYLOOM_VOLUME_PROBE);
    std::vector<VolumeQuestion> questions = {{"/keyloom/no such mount point", "none", {0, 1}}};
    // More questions than one write to the probe takes, and more answers than its pipe holds.
    for (int i = 0; i < 400; ++i) {
        questions.push_back({"/", std::string(300, 'x'), {0, static_cast<std::uint32_t>(i)}});
    }
    const auto facts = probes.AskOnce(questions);
    ASSERT_EQ(facts.size(), questions.size());
    ASSERT_TRUE(facts[0].has_value());
    EXPECT_TRUE(facts[0]->placeAnswered);
    EXPECT_FALSE(facts[0]->pointExamined);
    EXPECT_FALSE(facts[0]->sizesKnown);
    struct statvfs direct {};
    ASSERT_EQ(::statvfs("/", &direct), 0);
    for (std::size_t i = 1; i < facts.size(); ++i) {
        ASSERT_TRUE(facts[i].has_value()) << i;
        EXPECT_EQ(facts[i]->index, i);
        EXPECT_TRUE(facts[i]->placeAnswered);
        EXPECT_TRUE(facts[i]->deviceAnswered);
        EXPECT_TRUE(facts[i]->sizesKnown);
        EXPECT_EQ(facts[i]->blocks, direct.f_blocks);
    }
}

TEST(VolumeProbes, NoProbeToStartAnswersNothing) {
    Probes probes(10s, "/keyloom/no such probe");
    const auto facts = probes.AskOnce({{"/", "/dev/root", {8, 1}}});
    ASSERT_EQ(facts.size(), 1u);
    EXPECT_FALSE(facts[0].has_value());
    EXPECT_TRUE(probes.AskOnce({}).empty());
}

}  // namespace
}  // namespace keyloom::posix
