/*
 * Checks how the drive list is fetched and cut into roots. The fetch starts with room for ten
 * characters and asks again with the length the platform reports; the recorded calls show each
 * length asked for. Derived platforms bend the answers, with a list that grows, a claim beyond the
 * limit or a length that is too large, to show that the fetch stays bounded and invents no roots.
 * The splitting is also tested alone, on texts with NULs in unusual places.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sysinfo/drive_list.h"
#include "tests/support/fake_platform.h"

namespace keyloom {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::string_literals;

TEST(DriveRoots, AsksAgainWithTheReportedLengthWhenTenCharactersAreTooFew) {
    testing::FakePlatform platform;
    // Each root takes three characters and a NUL, and one more NUL ends the list: 3 * 4 + 1 = 13,
    // which does not fit in ten.
    platform.driveRoots = {"C:\\", "D:\\", "E:\\"};
    EXPECT_THAT(DriveRoots(platform), ElementsAre("C:\\", "D:\\", "E:\\"));
    EXPECT_THAT(platform.calls,
                ElementsAre("GetLogicalDriveStringsA(10)", "GetLogicalDriveStringsA(13)"));
}

TEST(DriveRoots, TwoDrivesFitTheFirstBuffer) {
    testing::FakePlatform platform;
    // 2 * 4 + 1 = 9 characters, so one question is enough.
    platform.driveRoots = {"A:\\", "C:\\"};
    EXPECT_THAT(DriveRoots(platform), ElementsAre("A:\\", "C:\\"));
    EXPECT_THAT(platform.calls, ElementsAre("GetLogicalDriveStringsA(10)"));
}

TEST(DriveRoots, AFailedListHasNoRoots) {
    testing::FakePlatform platform;
    // A root is present, so the empty result can come only from the failure flag.
    platform.driveRoots = {"C:\\"};
    platform.failDriveList = true;
    EXPECT_THAT(DriveRoots(platform), IsEmpty());
}

TEST(DriveRoots, MountPointsOfAnyLengthComeBackWhole) {
    testing::FakePlatform platform;
    std::vector<std::string> roots = {"/", "/home", "/media/user/A volume with a long label"};
    // The entries differ in length, from "/" to the long label, so code that steps through the
    // list four characters at a time, as drive letters would allow, fails here.
    for (int i = 0; i < 150; ++i) {
        roots.push_back("/mnt/" + std::to_string(i));
    }
    platform.driveRoots = roots;
    EXPECT_EQ(DriveRoots(platform), roots);
}

// The drive-list faults below were found by fuzz/report_fuzzer.cpp.

// A list that gains a drive after each answer, as long as it has growths left.
class GrowingDriveList final : public testing::FakePlatform {
  public:
    std::uint32_t GetLogicalDriveStringsA(std::uint32_t bufferLength, char* buffer) override {
        // The base class answers first and the list grows afterwards, so the length returned
        // describes the list before the new drive. A second question asked with that length is
        // then too small.
        const std::uint32_t length = FakePlatform::GetLogicalDriveStringsA(bufferLength, buffer);
        if (growths > 0) {
            --growths;
            driveRoots.push_back("/mnt/" + std::to_string(driveRoots.size()));
        }
        return length;
    }

    int growths = 0;
};

TEST(DriveRoots, AListThatKeepsGrowingIsAskedForFourTimesAndHasNoRoots) {
    GrowingDriveList platform;
    platform.driveRoots = {"/media/usb"};
    // More growths than questions, so the list never settles. The first root needs 10 + 1 + 1 = 12
    // characters and each new one adds seven: the questions go out with room for 10, 12, 19 and
    // 26, each too little for the list of that moment.
    platform.growths = 20;
    EXPECT_THAT(DriveRoots(platform), IsEmpty());
    EXPECT_EQ(platform.calls.size(), static_cast<std::size_t>(kMostDriveListQuestions));
}

TEST(DriveRoots, AListThatGrewBetweenTwoQuestionsGetsAnotherGo) {
    GrowingDriveList platform;
    platform.driveRoots = {"C:\\", "D:\\", "E:\\"};
    // The first answer says 13, then "/mnt/3" joins and adds seven characters. The question with
    // 13 is therefore answered with 20, and the third one fits because no growth is left.
    platform.growths = 1;
    EXPECT_THAT(DriveRoots(platform), ElementsAre("C:\\", "D:\\", "E:\\", "/mnt/3"));
    EXPECT_THAT(platform.calls,
                ElementsAre("GetLogicalDriveStringsA(10)", "GetLogicalDriveStringsA(13)",
                            "GetLogicalDriveStringsA(20)"));
}

// A platform that says the list needs more room than any list needs.
class ClaimingDriveList final : public testing::FakePlatform {
  public:
    std::uint32_t GetLogicalDriveStringsA(std::uint32_t bufferLength, char* buffer) override {
        // Called only so that the question is recorded; its answer is dropped for one just above
        // the limit.
        FakePlatform::GetLogicalDriveStringsA(bufferLength, buffer);
        return kLongestDriveList + 1;
    }
};

TEST(DriveRoots, AListThatWantsMoreRoomThanAnyListIsNotAskedAgainAndHasNoRoots) {
    ClaimingDriveList platform;
    EXPECT_THAT(DriveRoots(platform), IsEmpty());
    EXPECT_THAT(platform.calls, ElementsAre("GetLogicalDriveStringsA(10)"));
}

// A platform that answers the whole buffer's length for a list that takes less of it.
class OverstatedDriveList final : public testing::FakePlatform {
  public:
    std::uint32_t GetLogicalDriveStringsA(std::uint32_t bufferLength, char* buffer) override {
        const std::uint32_t length = FakePlatform::GetLogicalDriveStringsA(bufferLength, buffer);
        // Zero and a length beyond the buffer pass through unchanged, since they mean failure and
        // "ask again"; only a successful answer is overstated.
        return length == 0 || length > bufferLength ? length : bufferLength;
    }
};

TEST(DriveRoots, RoomThePlatformLeftUnwrittenHoldsNoRoot) {
    OverstatedDriveList platform;
    // The list takes 3 + 1 + 1 = 5 characters, but the answer says 10, so the rest of the buffer
    // is read as part of the list and must yield no root.
    platform.driveRoots = {"C:\\"};
    EXPECT_THAT(DriveRoots(platform), ElementsAre("C:\\"));
    // These need 2 + 6 + 11 + 1 = 20 characters, so the overstated answer comes on the second
    // question and counts the closing NUL as well.
    platform.driveRoots = {"/", "/home", "/media/usb"};
    EXPECT_THAT(DriveRoots(platform), ElementsAre("/", "/home", "/media/usb"));
}

TEST(SplitDriveList, TakesTheTextsBetweenTheNuls) {
    // The s suffix keeps the NULs inside the text; a plain literal turned into a string would end
    // at the first one.
    EXPECT_THAT(SplitDriveList("C:\\\0D:\\\0"s), ElementsAre("C:\\", "D:\\"));
    EXPECT_THAT(SplitDriveList("/\0/boot/efi\0"s), ElementsAre("/", "/boot/efi"));
    // The last text counts even without a NUL after it.
    EXPECT_THAT(SplitDriveList("/\0/home"s), ElementsAre("/", "/home"));
    EXPECT_THAT(SplitDriveList(""), IsEmpty());
    // An empty entry names no drive: it is no root.
    EXPECT_THAT(SplitDriveList("C:\\\0\0D:\\\0"s), ElementsAre("C:\\", "D:\\"));
    EXPECT_THAT(SplitDriveList("\0/\0"s), ElementsAre("/"));
}

}  // namespace
}  // namespace keyloom
