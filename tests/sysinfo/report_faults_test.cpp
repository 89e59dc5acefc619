#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sysinfo/report_lines.h"
#include "sysinfo/system.h"
#include "sysinfo/system_report.h"
#include "tests/support/failing_platform.h"
#include "tests/support/fake_machine.h"
#include "tests/support/fake_platform.h"
#include "tests/support/report_text.h"

namespace keyloom {
namespace {

using ::testing::Contains;
using ::testing::StartsWith;
using Failure = testing::FakePlatform::Failure;

// The shared machine with three drives that each have a medium, a label (one of them empty) and
// a serial number, so that every drive query has an answer to lose; the drive list is asked
// twice.
constexpr int kDrives = 3;

void SetUpMachineWithEveryDriveAnswered(testing::FakePlatform& platform) {
    testing::SetUpMachine(platform);
    platform.driveRoots = {"C:\\", "D:\\", "N:\\"};
    platform.driveTypes = {
        {"C:\\", drive_type::kFixed}, {"D:\\", drive_type::kCdRom}, {"N:\\", drive_type::kRemote}};
    platform.diskSpace = {
        {"C:\\", {.freeBytesAvailable = 123'456'789'012, .totalBytes = 500'107'862'016}},
        {"D:\\", {.freeBytesAvailable = 0, .totalBytes = 681'574'400}},
        {"N:\\", {.freeBytesAvailable = 65'536, .totalBytes = 1'048'576}}};
    platform.volumeLabels = {{"C:\\", "SYSTEM"}, {"D:\\", ""}, {"N:\\", "SHARE"}};
    platform.volumeSerials = {{"C:\\", 0x1A2B3C4D}, {"D:\\", 0x0000ABCD}, {"N:\\", 0xF00DCAFE}};
    platform.currentDirectory = "C:\\WORK";
    platform.freeSpaceByDrive = {{'C', 123'456'789'012}, {'D', 0}, {'N', 65'536}};
}

std::string BuildReport(testing::FakePlatform& platform) {
    SystemReport report(platform);
    return report.Build();
}

// The lines of a report that differ from the healthy one, in order. A report that ends early
// ends the list with "(ends after line N)"; lines it has beyond the healthy one follow as
// "(added) ...".
std::vector<std::string> ChangedLines(const std::string& healthy, const std::string& report) {
    const std::vector<std::string> before = testing::ReportLines(healthy);
    const std::vector<std::string> after = testing::ReportLines(report);
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i >= before.size()) {
            changed.push_back("(added) " + after[i]);
        } else if (after[i] != before[i]) {
            changed.push_back(after[i]);
        }
    }
    if (after.size() < before.size()) {
        changed.push_back("(ends after line " + std::to_string(after.size()) + ")");
    }
    return changed;
}

std::function<void(testing::FakePlatform&)> Fail(const char* call, Failure failure) {
    return [call, failure](testing::FakePlatform& platform) { platform.failures[call] = failure; };
}

// A drive type code that names no type, put in for every drive.
std::function<void(testing::FakePlatform&)> EveryDriveOfType(std::uint32_t code) {
    return [code](testing::FakePlatform& platform) {
        for (auto& [root, type] : platform.driveTypes) {
            type = code;
        }
    };
}

// The neutral value that a failing call leaves in every line that the answer gives.
template <typename Answer>
struct NeutralValue {
    Answer answer;
    std::string value;
};

// The report's lines, in the report's order, whose answers are among the neutral values, each
// with its neutral value.
template <typename Answer, std::size_t kLines>
void AppendNeutralLines(const ReportLine<Answer> (&lines)[kLines],
                        const std::vector<NeutralValue<Answer>>& neutral,
                        std::vector<std::string>& changed) {
    for (const ReportLine<Answer>& line : lines) {
        for (const NeutralValue<Answer>& value : neutral) {
            if (value.answer == line.answer) {
                changed.push_back(std::string(line.label) + value.value);
            }
        }
    }
}

struct FaultRow {
    const char* call;
    const char* sign;
    std::function<void(testing::FakePlatform&)> fail;
    std::vector<NeutralValue<MachineAnswer>> machine;
    std::vector<NeutralValue<DriveAnswer>> eachDrive = {};  // in the block of every drive
    bool driveList = true;  // whether the report still lists the drives

    // The lines the failure changes, as ChangedLines gives them.
    std::vector<std::string> Expected() const {
        std::vector<std::string> changed;
        AppendNeutralLines(kMachineLines, machine, changed);
        if (!driveList) {
            changed.push_back("(ends after line " + std::to_string(std::size(kMachineLines)) + ")");
        }
        for (int drive = 0; driveList && drive < kDrives; ++drive) {
            AppendNeutralLines(kDriveBlockLines, eachDrive, changed);
        }
        return changed;
    }
};

const std::vector<NeutralValue<MachineAnswer>> kNoDriveCounted = {
    {MachineAnswer::FixedDrives, "0"},
    {MachineAnswer::CdRomDrives, "0"},
    {MachineAnswer::NetworkDrives, "0"}};

std::vector<FaultRow> FaultRows() {
    return {
        {"GetLogicalDriveStringsA",
         "0",
         Fail("GetLogicalDriveStringsA", Failure::Fails),
         kNoDriveCounted,
         {},
         false},
        {"GetLogicalDriveStringsA",
         "does not fit, then 0",
         Fail("GetLogicalDriveStringsA", Failure::DoesNotFit),
         kNoDriveCounted,
         {},
         false},
        {"GetDriveTypeA",
         "kUnknown",
         Fail("GetDriveTypeA", Failure::Fails),
         kNoDriveCounted,
         {{DriveAnswer::DriveType, ""}}},
        {"GetDriveTypeA",
         "kNoRootDir",
         EveryDriveOfType(drive_type::kNoRootDir),
         kNoDriveCounted,
         {{DriveAnswer::DriveType, ""}}},
        {"GetDriveTypeA",
         "a code beyond the table",
         EveryDriveOfType(7),
         kNoDriveCounted,
         {{DriveAnswer::DriveType, ""}}},
        {"GetDiskFreeSpaceExA",
         "false, sizes of junk",
         Fail("GetDiskFreeSpaceExA", Failure::Fails),
         {},
         {{DriveAnswer::TotalSpace, "No disk loaded"},
          {DriveAnswer::FreeSpace, "-"},
          {DriveAnswer::VolumeLabel, "-"},
          {DriveAnswer::SerialNumber, "-"}}},
        {"GetVolumeInformationA",
         "false, serial of junk",
         Fail("GetVolumeInformationA", Failure::Fails),
         {},
         {{DriveAnswer::SerialNumber, "0000-0000"}}},
        {"ListVolumeLabel",
         "false, label of junk",
         Fail("ListVolumeLabel", Failure::Fails),
         {},
         {{DriveAnswer::VolumeLabel, ""}}},
        {"GlobalMemoryStatusEx",
         "a record of zeros",
         Fail("GlobalMemoryStatusEx", Failure::Fails),
         {{MachineAnswer::TotalRam, "0 Kb"},
          {MachineAnswer::FreeRam, "0 Kb"},
          {MachineAnswer::RamUsed, "0 %"}}},
        {"GetSystemInfo",
         "a record of zeros",
         Fail("GetSystemInfo", Failure::Fails),
         {{MachineAnswer::ProcessorCount, "0"},
          {MachineAnswer::ProcessorMask, "0"},
          {MachineAnswer::ProcessorType, ""}}},
        {"GetVersionExA",
         "false, record of junk",
         Fail("GetVersionExA", Failure::Fails),
         {{MachineAnswer::SystemName, ""}, {MachineAnswer::SystemVersion, "0.0"}}},
        {"GetKeyboardType",
         "0",
         Fail("GetKeyboardType", Failure::Fails),
         {{MachineAnswer::KeyboardType, ""}, {MachineAnswer::FunctionKeys, "0"}}},
        {"GetTempPathA",
         "0, buffer of junk",
         Fail("GetTempPathA", Failure::Fails),
         {{MachineAnswer::TempDirectory, ""}}},
        {"GetTempPathA",
         "does not fit, then 0",
         Fail("GetTempPathA", Failure::DoesNotFit),
         {{MachineAnswer::TempDirectory, ""}}},
        {"GetSystemDirectoryA",
         "0, buffer of junk",
         Fail("GetSystemDirectoryA", Failure::Fails),
         {{MachineAnswer::SystemDirectory, ""}}},
        {"GetSystemDirectoryA",
         "does not fit, then 0",
         Fail("GetSystemDirectoryA", Failure::DoesNotFit),
         {{MachineAnswer::SystemDirectory, ""}}},
        {"GetWindowsDirectoryA",
         "0, buffer of junk",
         Fail("GetWindowsDirectoryA", Failure::Fails),
         {{MachineAnswer::WindowsDirectory, ""}}},
        {"GetWindowsDirectoryA",
         "does not fit, then 0",
         Fail("GetWindowsDirectoryA", Failure::DoesNotFit),
         {{MachineAnswer::WindowsDirectory, ""}}},
        {"GetComputerNameA",
         "false, size as it was",
         Fail("GetComputerNameA", Failure::Fails),
         {{MachineAnswer::ComputerName, ""}}},
        {"GetComputerNameA",
         "false with the size needed, then false",
         Fail("GetComputerNameA", Failure::DoesNotFit),
         {{MachineAnswer::ComputerName, ""}}},
        {"GetUserNameA",
         "false, size as it was",
         Fail("GetUserNameA", Failure::Fails),
         {{MachineAnswer::UserName, ""}}},
        {"GetUserNameA",
         "false with the size needed, then false",
         Fail("GetUserNameA", Failure::DoesNotFit),
         {{MachineAnswer::UserName, ""}}},
    };
}

// Every platform call that a report makes fails in turn, in every way its contract allows; the
// report is still built, and only the lines of that call's queries change, to their neutral
// values.
TEST(ReportFaults, EachFailingCallGivesItsLinesTheirNeutralValues) {
    testing::FakePlatform healthyPlatform;
    SetUpMachineWithEveryDriveAnswered(healthyPlatform);
    const std::string healthy = BuildReport(healthyPlatform);
    ASSERT_EQ(testing::ReportLines(healthy).size(),
              std::size(kMachineLines) + kDrives * std::size(kDriveBlockLines));
    for (const FaultRow& row : FaultRows()) {
        SCOPED_TRACE(std::string(row.call) + ": " + row.sign);
        testing::FakePlatform platform;
        SetUpMachineWithEveryDriveAnswered(platform);
        row.fail(platform);
        EXPECT_EQ(ChangedLines(healthy, BuildReport(platform)), row.Expected());
        // The call was made, and a text that did not fit was asked for again with its room.
        EXPECT_THAT(platform.calls, Contains(StartsWith(std::string(row.call) + "(")));
        const auto failure = platform.failures.find(row.call);
        if (failure != platform.failures.end() && failure->second == Failure::DoesNotFit) {
            EXPECT_THAT(platform.calls,
                        Contains(std::string(row.call) + "(" +
                                 std::to_string(testing::FakePlatform::kRoomNeeded) + ")"));
        }
    }
}

// The calls of FastDiskSpace, the one System operation that no report asks for: each failing
// makes it 0, and a report built while they fail is the healthy one.
TEST(ReportFaults, EachFailingCallOfFastDiskSpaceMakesItZero) {
    testing::FakePlatform healthyPlatform;
    SetUpMachineWithEveryDriveAnswered(healthyPlatform);
    const std::string healthy = BuildReport(healthyPlatform);
    ASSERT_EQ(System(healthyPlatform).FastDiskSpace("N:\\"), 65'536);
    for (const char* call : {"CurrentDirectory", "ChangeDrive", "ChangeDirectory"}) {
        SCOPED_TRACE(call);
        testing::FakePlatform platform;
        SetUpMachineWithEveryDriveAnswered(platform);
        platform.failures[call] = Failure::Fails;
        EXPECT_EQ(BuildReport(platform), healthy);
        EXPECT_EQ(System(platform).FastDiskSpace("N:\\"), 0);
        EXPECT_THAT(platform.calls, Contains(StartsWith(std::string(call) + "(")));
    }
    // DiskSpaceFree has no failure sign: a system that cannot tell says 0 bytes.
    testing::FakePlatform platform;
    SetUpMachineWithEveryDriveAnswered(platform);
    platform.failures["DiskSpaceFree"] = Failure::Fails;
    EXPECT_EQ(System(platform).FastDiskSpace("N:\\"), 0);
    EXPECT_EQ(platform.currentDirectory, "C:\\WORK");
}

// Every call failing at once: the report of a system that answers nothing, whichever sign each
// call fails with.
TEST(ReportFaults, EveryCallFailingAtOnceGivesTheReportOfNeutralValues) {
    const std::vector<const char*> textCalls = {"GetLogicalDriveStringsA", "GetTempPathA",
                                                "GetSystemDirectoryA",     "GetWindowsDirectoryA",
                                                "GetComputerNameA",        "GetUserNameA"};
    const std::vector<const char*> otherCalls = {
        "GetDriveTypeA",        "GetDiskFreeSpaceExA", "GetVolumeInformationA", "ListVolumeLabel",
        "GlobalMemoryStatusEx", "GetSystemInfo",       "GetVersionExA",         "GetKeyboardType",
        "DiskSpaceFree",        "CurrentDirectory",    "ChangeDrive",           "ChangeDirectory"};
    for (const Failure textFailure : {Failure::Fails, Failure::DoesNotFit}) {
        SCOPED_TRACE(textFailure == Failure::Fails ? "texts fail" : "texts do not fit");
        testing::FakePlatform platform;
        SetUpMachineWithEveryDriveAnswered(platform);
        for (const char* call : textCalls) {
            platform.failures[call] = textFailure;
        }
        for (const char* call : otherCalls) {
            platform.failures[call] = Failure::Fails;
        }
        SystemReport report(platform);
        EXPECT_EQ(report.Build(), testing::StoredReport("every_query_failing"));
        // A second build, as a window opened again makes, is the same.
        EXPECT_EQ(report.Build(), testing::StoredReport("every_query_failing"));
        EXPECT_EQ(System(platform).FastDiskSpace("N:\\"), 0);
    }
}

// The base of the made-up platforms answers every query as a failure or a neutral value, so a
// platform that overrides nothing gives the report of neutral values.
TEST(ReportFaults, ThePlatformThatFailsEveryQueryGivesTheReportOfNeutralValues) {
    testing::FailingPlatform platform;
    SystemReport report(platform);
    EXPECT_EQ(report.Build(), testing::StoredReport("every_query_failing"));
    EXPECT_EQ(System(platform).FastDiskSpace("C:\\"), 0);
}

}  // namespace
}  // namespace keyloom
