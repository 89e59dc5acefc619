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
    platform.driveRoots = {"C:\\", "D:\\", "E:\\"};
    EXPECT_THAT(DriveRoots(platform), ElementsAre("C:\\", "D:\\", "E:\\"));
    EXPECT_THAT(platform.calls,
                ElementsAre("GetLogicalDriveStringsA(10)", "GetLogicalDriveStringsA(13)"));
}

TEST(DriveRoots, TwoDrivesFitTheFirstBuffer) {
    testing::FakePlatform platform;
    platform.driveRoots = {"A:\\", "C:\\"};
    EXPECT_THAT(DriveRoots(platform), ElementsAre("A:\\", "C:\\"));
    EXPECT_THAT(platform.calls, ElementsAre("GetLogicalDriveStringsA(10)"));
}

TEST(DriveRoots, AFailedListHasNoRoots) {
    testing::FakePlatform platform;
    platform.driveRoots = {"C:\\"};
    platform.failDriveList = true;
    EXPECT_THAT(DriveRoots(platform), IsEmpty());
}

TEST(DriveRoots, MountPointsOfAnyLengthComeBackWhole) {
    testing::FakePlatform platform;
    std::vector<std::string> roots = {"/", "/home", "/media/user/A volume with a long label"};
    for (int i = 0; i < 150; ++i) {
        roots.push_back("/mnt/" + std::to_string(i));
    }
    platform.driveRoots = roots;
    EXPECT_EQ(DriveRoots(platform), roots);
}

TEST(SplitDriveList, TakesTheTextsBetweenTheNuls) {
    EXPECT_THAT(SplitDriveList("C:\\\0D:\\\0"s), ElementsAre("C:\\", "D:\\"));
    EXPECT_THAT(SplitDriveList("/\0/boot/efi\0"s), ElementsAre("/", "/boot/efi"));
    EXPECT_THAT(SplitDriveList("/\0/home"s), ElementsAre("/", "/home"));
    EXPECT_THAT(SplitDriveList(""), IsEmpty());
    // An empty entry names no drive: it is no root.
    EXPECT_THAT(SplitDriveList("C:\\\0\0D:\\\0"s), ElementsAre("C:\\", "D:\\"));
    EXPECT_THAT(SplitDriveList("\0/\0"s), ElementsAre("/"));
}

}  // namespace
}  // namespace keyloom
