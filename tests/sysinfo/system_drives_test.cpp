#include <cstdint>
#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sysinfo/system.h"
#include "tests/support/fake_platform.h"

namespace keyloom {
namespace {

using ::testing::ElementsAre;

class SystemDrives : public ::testing::Test {
  protected:
    testing::FakePlatform platform;
    System system{platform};
};

TEST_F(SystemDrives, DriveInfoGivesTotalBytesAndTheBytesFreeToTheUser) {
    platform.diskSpace["C:\\"] = {
        .freeBytesAvailable = 65536, .totalBytes = 1048576, .totalFreeBytes = 131072};
    std::int64_t total = -1;
    std::int64_t free = -1;
    system.DriveInfo("C:\\", total, free);
    EXPECT_EQ(total, 1048576);
    EXPECT_EQ(free, 65536);
}

TEST_F(SystemDrives, DriveInfoGivesTheTrueSizeOfVolumesBeyondTwoGigabytes) {
    platform.diskSpace["/"] = {
        .freeBytesAvailable = 3'221'225'472, .totalBytes = 2'000'398'934'016, .totalFreeBytes = 0};
    platform.diskSpace["/huge"] = {.freeBytesAvailable = std::uint64_t{1} << 63,
                                   .totalBytes = std::numeric_limits<std::uint64_t>::max(),
                                   .totalFreeBytes = 0};
    std::int64_t total = 0;
    std::int64_t free = 0;
    system.DriveInfo("/", total, free);
    EXPECT_EQ(total, 2'000'398'934'016);
    EXPECT_EQ(free, 3'221'225'472);
    system.DriveInfo("/huge", total, free);
    EXPECT_EQ(total, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(free, std::numeric_limits<std::int64_t>::max());
}

TEST_F(SystemDrives, DriveInfoGivesZeroWhenTheSizesCannotBeRead) {
    std::int64_t total = 77;
    std::int64_t free = 77;
    system.DriveInfo("A:\\", total, free);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(free, 0);
}

TEST_F(SystemDrives, DriveTypeNamesTheFiveTypesAndNothingElse) {
    const struct {
        std::uint32_t code;
        const char* text;
    } cases[] = {
        {0, ""},
        {1, ""},
        {2, "Removable drive"},
        {3, "Fixed drive"},
        {4, "Network drive"},
        {5, "CD-ROM drive"},
        {6, "RAM-disk"},
        {7, ""},
        {0xFFFFFFFF, ""},
    };
    for (const auto& c : cases) {
        platform.driveTypes["X:\\"] = c.code;
        EXPECT_EQ(system.DriveType("X:\\"), c.text) << c.code;
    }
}

TEST_F(SystemDrives, DrivesCountsThreeDrivesFromTheSecondListCallInListOrder) {
    platform.driveRoots = {"A:\\", "C:\\", "D:\\"};
    platform.driveTypes = {{"A:\\", drive_type::kRemovable},
                           {"C:\\", drive_type::kFixed},
                           {"D:\\", drive_type::kCdRom}};
    std::int16_t removable = 0, fixed = 0, cd = 0, ram = 0, network = 0;
    system.Drives(removable, fixed, cd, ram, network);
    EXPECT_EQ(removable, 1);
    EXPECT_EQ(fixed, 1);
    EXPECT_EQ(cd, 1);
    EXPECT_EQ(ram, 0);
    EXPECT_EQ(network, 0);
    EXPECT_THAT(platform.calls,
                ElementsAre("GetLogicalDriveStringsA(10)", "GetLogicalDriveStringsA(13)",
                            "GetDriveTypeA(A:\\)", "GetDriveTypeA(C:\\)", "GetDriveTypeA(D:\\)"));
}

TEST_F(SystemDrives, DrivesAddsToTheCallersCountsAndSkipsTypesWithoutAName) {
    platform.driveRoots = {"C:\\", "E:\\", "F:\\", "G:\\", "H:\\", "Z:\\"};
    platform.driveTypes = {{"C:\\", drive_type::kFixed},
                           {"E:\\", drive_type::kRamDisk},
                           {"F:\\", drive_type::kRemote},
                           {"G:\\", drive_type::kUnknown},
                           {"H:\\", 9}};  // Z:\ is no root at all
    std::int16_t removable = 10, fixed = 20, cd = 30, ram = 40, network = 50;
    system.Drives(removable, fixed, cd, ram, network);
    system.Drives(removable, fixed, cd, ram, network);
    EXPECT_EQ(removable, 10);
    EXPECT_EQ(fixed, 22);
    EXPECT_EQ(cd, 30);
    EXPECT_EQ(ram, 42);
    EXPECT_EQ(network, 52);
}

TEST_F(SystemDrives, DrivesAddsNothingWithoutADriveList) {
    platform.failDriveList = true;
    std::int16_t removable = 1, fixed = 2, cd = 3, ram = 4, network = 5;
    system.Drives(removable, fixed, cd, ram, network);
    EXPECT_EQ(removable, 1);
    EXPECT_EQ(fixed, 2);
    EXPECT_EQ(cd, 3);
    EXPECT_EQ(ram, 4);
    EXPECT_EQ(network, 5);
    EXPECT_THAT(platform.calls, ElementsAre("GetLogicalDriveStringsA(10)"));
}

TEST_F(SystemDrives, DrivesCountsASingleDriveOnce) {
    platform.driveRoots = {"/"};
    platform.driveTypes = {{"/", drive_type::kFixed}};
    std::int16_t removable = 0, fixed = 0, cd = 0, ram = 0, network = 0;
    system.Drives(removable, fixed, cd, ram, network);
    EXPECT_EQ(removable + fixed + cd + ram + network, 1);
    EXPECT_EQ(fixed, 1);
}

// Found by fuzz/report_fuzzer.cpp: 40000 drives of one kind were counted as -25536.
TEST_F(SystemDrives, DrivesCountsUpTo32767DrivesOfAKindAndNoFurther) {
    platform.driveRoots.assign(40'000, "/run/user");
    platform.driveTypes = {{"/run/user", drive_type::kRamDisk}};
    std::int16_t removable = 0, fixed = 0, cd = 0, ram = 0, network = 0;
    system.Drives(removable, fixed, cd, ram, network);
    EXPECT_EQ(ram, 32767);
    system.Drives(removable, fixed, cd, ram, network);
    EXPECT_EQ(ram, 32767);
    EXPECT_EQ(removable + fixed + cd + network, 0);
}

TEST_F(SystemDrives, SerialNumberIsEightUpperCaseHexDigitsInTwoGroups) {
    const struct {
        std::uint32_t serial;
        const char* text;
    } cases[] = {
        {0x1A2B3C4D, "1A2B-3C4D"}, {0x0000ABCD, "0000-ABCD"}, {0x00000012, "0000-0012"},
        {0x000ABCDE, "000A-BCDE"}, {0xF00DCAFE, "F00D-CAFE"}, {0x00000000, "0000-0000"},
        {0xFFFFFFFF, "FFFF-FFFF"},
    };
    for (const auto& c : cases) {
        platform.volumeSerials["C:\\"] = c.serial;
        EXPECT_EQ(system.SerialNumber("C:\\"), c.text);
    }
}

TEST_F(SystemDrives, SerialNumberOfAVolumeThatCannotBeReadIsZeros) {
    EXPECT_EQ(system.SerialNumber("A:\\"), "0000-0000");
}

TEST_F(SystemDrives, VolumeLabelGivesTheLabelNoNameOrNothing) {
    platform.volumeLabels = {{"C:\\", "SYSTEM"}, {"D:\\", ""}, {"E:\\", std::string("DATA\0X", 6)}};
    EXPECT_EQ(system.VolumeLabel("C:\\"), "SYSTEM");
    EXPECT_EQ(system.VolumeLabel("D:\\"), "NoName");
    EXPECT_EQ(system.VolumeLabel("E:\\"), "DATA");
    EXPECT_EQ(system.VolumeLabel("A:\\"), "");
    EXPECT_EQ(platform.calls.front(), "ListVolumeLabel(C:\\,8)");
}

TEST_F(SystemDrives, FastDiskSpaceAsksOnTheRootsDriveAndRestoresTheCurrentDirectory) {
    platform.currentDirectory = "C:\\WORK\\KEYLOOM";
    platform.freeSpaceByDrive = {{'C', 100}, {'D', 5'000'000'000}};
    EXPECT_EQ(system.FastDiskSpace("D:\\"), 5'000'000'000);
    EXPECT_EQ(platform.currentDirectory, "C:\\WORK\\KEYLOOM");
    EXPECT_THAT(platform.calls, ElementsAre("CurrentDirectory()", "ChangeDrive(D:\\)",
                                            "DiskSpaceFree()", "ChangeDrive(C:\\WORK\\KEYLOOM)",
                                            "ChangeDirectory(C:\\WORK\\KEYLOOM)"));
}

TEST_F(SystemDrives, FastDiskSpaceIsZeroAfterAnErrorAndStillRestores) {
    platform.currentDirectory = "C:\\WORK";
    platform.freeSpaceByDrive = {{'A', 1440}, {'C', 100}};
    platform.unreachableDrives = {'A'};
    EXPECT_EQ(system.FastDiskSpace("A:\\"), 0);
    EXPECT_EQ(platform.currentDirectory, "C:\\WORK");
    EXPECT_THAT(platform.calls, ElementsAre("CurrentDirectory()", "ChangeDrive(A:\\)",
                                            "ChangeDrive(C:\\WORK)", "ChangeDirectory(C:\\WORK)"));
}

TEST_F(SystemDrives, FastDiskSpaceIsZeroWhenTheRestoreFails) {
    platform.currentDirectory = "C:\\GONE";
    platform.freeSpaceByDrive = {{'D', 100}};
    platform.unreachablePaths = {"C:\\GONE"};
    EXPECT_EQ(system.FastDiskSpace("D:\\"), 0);
}

TEST_F(SystemDrives, FastDiskSpaceIsZeroWithoutACurrentDirectory) {
    platform.freeSpaceByDrive = {{'D', 100}};
    EXPECT_EQ(system.FastDiskSpace("D:\\"), 0);
    EXPECT_THAT(platform.calls, ElementsAre("CurrentDirectory()"));
}

}  // namespace
}  // namespace keyloom
