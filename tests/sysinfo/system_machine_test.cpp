#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "sysinfo/system.h"
#include "tests/support/fake_platform.h"

namespace keyloom {
namespace {

class SystemMachine : public ::testing::Test {
  protected:
    testing::FakePlatform platform;
    System system{platform};
};

TEST_F(SystemMachine, FreeMemoryGivesPerCentAndKilobytesRoundedHalfToEven) {
    const struct {
        std::uint64_t bytes;
        std::int64_t kilobytes;
    } cases[] = {
        {0, 0},
        {511, 0},
        {512, 0},  // half a kilobyte goes to the even 0
        {513, 1},
        {1536, 2},  // 1.5 goes to 2
        {2560, 2},  // 2.5 goes to 2
        {3584, 4},  // 3.5 goes to 4
        {2048 + 511, 2},
        {2048 + 513, 3},
        {2147483647, 2097152},
        {std::uint64_t{64} << 30, 67108864},  // 64 GiB, its true size
        {0xFFFFFFFFFFFFFFFF, 18014398509481984},
    };
    for (const auto& c : cases) {
        platform.memory = {.memoryLoad = 37, .totalPhys = c.bytes, .availPhys = c.bytes};
        std::uint8_t percent = 0;
        std::int64_t total = -1;
        std::int64_t free = -1;
        system.FreeMemory(percent, total, free);
        EXPECT_EQ(percent, 37);
        EXPECT_EQ(total, c.kilobytes) << c.bytes;
        EXPECT_EQ(free, c.kilobytes) << c.bytes;
    }
}

// The system's figures as they come while they agree; an answer that contradicts itself gives
// the neutral values of a call that failed, never a share above 100 % or more free than total.
TEST_F(SystemMachine, FreeMemoryTakesAnAnswerThatContradictsItselfAsAFailure) {
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    const struct {
        const char* what;
        MemoryStatus answer;
        int percent;
        std::int64_t total;
        std::int64_t free;
    } cases[] = {
        {"agreeing", {37, 4 * kGiB, 2 * kGiB}, 37, 4194304, 2097152},
        {"all free", {0, 4 * kGiB, 4 * kGiB}, 0, 4194304, 4194304},
        {"all in use", {100, 4 * kGiB, 0}, 100, 4194304, 0},
        {"free above total", {37, 2 * kGiB, 2 * kGiB + 1}, 0, 0, 0},
        {"more than all in use", {101, 4 * kGiB, 0}, 0, 0, 0},
        {"wine's answer to a 32-bit program", {175, 2 * kGiB - 4096, 13 * kGiB}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform.memory = c.answer;
        std::uint8_t percent = 99;
        std::int64_t total = -1;
        std::int64_t free = -1;
        system.FreeMemory(percent, total, free);
        EXPECT_EQ(int{percent}, c.percent);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(free, c.free);
    }
}

TEST_F(SystemMachine, SystemInfoNamesThreeProcessorsAndLeavesOthersAsTheCallerHadThem) {
    const struct {
        std::uint32_t type;
        const char* name;
    } cases[] = {
        {386, "80386"},      {486, "80486"},      {586, "Intel Pentium"},
        {8664, "as before"}, {2200, "as before"}, {0, "as before"},
    };
    for (const auto& c : cases) {
        platform.systemInfo = {
            .activeProcessorMask = 3, .numberOfProcessors = 2, .processorType = c.type};
        std::string processor = "as before";
        std::int32_t count = 0;
        std::uint64_t mask = 0;
        system.SystemInfo(processor, count, mask);
        EXPECT_EQ(processor, c.name) << c.type;
        EXPECT_EQ(count, 2);
        EXPECT_EQ(mask, 3u);
    }
}

TEST_F(SystemMachine, SystemInfoKeepsTheWholeMaskOfAManyCoreMachine) {
    platform.systemInfo = {
        .activeProcessorMask = 0xFFFFFFFFFFFFFFFF, .numberOfProcessors = 64, .processorType = 8664};
    std::string processor;
    std::int32_t count = 0;
    std::uint64_t mask = 0;
    system.SystemInfo(processor, count, mask);
    EXPECT_EQ(count, 64);
    EXPECT_EQ(mask, 0xFFFFFFFFFFFFFFFFu);
    EXPECT_EQ(processor, "");
}

TEST_F(SystemMachine, WinVerNamesThePlatform) {
    const struct {
        std::uint32_t platformId;
        std::uint32_t major;
        std::uint32_t minor;
        const char* name;
    } cases[] = {
        {platform_id::kWin32s, 3, 10, "Windows 3.10"},
        {platform_id::kWin32s, 3, 1, "Windows 3.1"},
        {platform_id::kWin32Windows, 4, 10, "Windows 95"},
        {platform_id::kWin32Windows, 4, 90, "Windows 95"},
        {platform_id::kWin32Nt, 10, 0, "Windows NT"},
        {platform_id::kPosix, 6, 1, "Debian GNU/Linux 12 (bookworm)"},
        {3, 5, 0, "as before"},
    };
    for (const auto& c : cases) {
        platform.version = OsVersionInfo{.majorVersion = c.major,
                                         .minorVersion = c.minor,
                                         .buildNumber = 1,
                                         .platformId = c.platformId,
                                         .systemName = "Debian GNU/Linux 12 (bookworm)"};
        std::int16_t major = -1;
        std::int16_t minor = -1;
        std::string name = "as before";
        system.WinVer(major, minor, name);
        EXPECT_EQ(major, static_cast<std::int16_t>(c.major));
        EXPECT_EQ(minor, static_cast<std::int16_t>(c.minor));
        EXPECT_EQ(name, c.name) << c.platformId;
    }
}

// Found by fuzz/report_fuzzer.cpp: the name went into the report whole, NUL and all.
TEST_F(SystemMachine, WinVerNamesThePlatformByTheTextBeforeANul) {
    using namespace std::string_literals;
    platform.version = OsVersionInfo{.majorVersion = 6,
                                     .minorVersion = 1,
                                     .buildNumber = 0,
                                     .platformId = platform_id::kPosix,
                                     .systemName = "Debian\0\x7F junk"s};
    std::int16_t major = 0;
    std::int16_t minor = 0;
    std::string name;
    system.WinVer(major, minor, name);
    EXPECT_EQ(name, "Debian");
}

TEST_F(SystemMachine, WinVerGivesZerosAndNoNameWhenTheVersionCannotBeRead) {
    std::int16_t major = 9;
    std::int16_t minor = 9;
    std::string name = "as before";
    system.WinVer(major, minor, name);
    EXPECT_EQ(major, 0);
    EXPECT_EQ(minor, 0);
    EXPECT_EQ(name, "");
}

TEST_F(SystemMachine, KeyboardTypeNamesCodesOneToSeven) {
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {0, ""},
        {1, "IBM PC/XT or compatible (83 key)"},
        {2, "Olivetti \"ico\" (102 key)"},
        {3, "IBM PC/AT or compatible (84 key)"},
        {4, "IBM enhanced (101 or 102 key)"},
        {5, "Nokia 1050 or compatible"},
        {6, "Nokia 9140 or compatible"},
        {7, "Japanese"},
        {8, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        platform.keyboardType = c.code;
        EXPECT_EQ(system.KeyboardType(), c.name) << c.code;
    }
}

TEST_F(SystemMachine, FunctionKeysComesFromTheSecondKeyboardQuery) {
    platform.keyboardType = 4;
    platform.functionKeys = 12;
    EXPECT_EQ(system.FunctionKeys(), 12);
    EXPECT_EQ(platform.calls.back(), "GetKeyboardType(2)");
}

}  // namespace
}  // namespace keyloom
