#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/posix/texts/processor_type.h"

namespace keyloom::posix {
namespace {

TEST(ProcessorTypeFromMachine, FollowsTheWin32Numbers) {
    struct Case {
        const char* machine;
        std::uint32_t type;
    };
    const Case cases[] = {
        {"i386", processor_type::kIntel386},
        {"i486", processor_type::kIntel486},
        {"i586", processor_type::kIntelPentium},
        {"i686", processor_type::kIntelPentium},
        {"x86_64", processor_type::kAmdX8664},
        {"amd64", processor_type::kAmdX8664},
        {"ia64", processor_type::kIntelIa64},
        {"aarch64", 0},
        {"armv7l", 0},
        {"riscv64", 0},
        {"X86_64", 0},
        {"x86", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProcessorTypeFromMachine(c.machine), c.type) << c.machine;
    }
}

}  // namespace
}  // namespace keyloom::posix
