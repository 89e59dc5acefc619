#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sysinfo/system.h"
#include "sysinfo/system_report.h"
#include "tests/support/fake_platform.h"
#include "tests/support/report_text.h"

namespace keyloom {
namespace {

using ::testing::Contains;
using ::testing::StartsWith;
using Failure = testing::FakePlatform::Failure;

// A machine whose every query has an answer: three drives, so that the drive list is asked
// twice, each with a medium, a label (one without) and a serial number.
void SetUpMachine(testing::FakePlatform& platform) {
    platform.version =
        OsVersionInfo{.majorVersion = 10, .minorVersion = 0, .buildNumber = 19045, .platformId = 2};
    platform.userName = "ada";
    platform.windowsDirectory = "C:\\WINDOWS";
    platform.systemDirectory = "C:\\WINDOWS\\system32";
    platform.tempPath = "C:\\TEMP\\";
    platform.keyboardType = 4;
    platform.functionKeys = 12;
    platform.computerName = "WORKSTATION";
    platform.systemInfo = {.activeProcessorMask = 3, .numberOfProcessors = 2, .processorType = 586};
    platform.memory = {.memoryLoad = 37, .totalPhys = 17'179'869'184, .availPhys = 8'589'934'592};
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

// The same line for each of the three drives.
std::vector<std::string> ForEachDrive(std::vector<std::string> lines) {
    std::vector<std::string> all;
    for (int drive = 0; drive < 3; ++drive) {
        all.insert(all.end(), lines.begin(), lines.end());
    }
    return all;
}

std::vector<std::string> Concat(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct FaultRow {
    const char* call;
    const char* sign;
    std::function<void(testing::FakePlatform&)> fail;
    std::vector<std::string> changedLines;
};

const std::vector<std::string> kNoDriveCounted = {
    "Fixed drives         = 0", "CD-ROM drives        = 0", "Network drives       = 0"};
const std::vector<std::string> kNoDriveList = Concat(kNoDriveCounted, {"(ends after line 21)"});

std::vector<FaultRow> FaultRows() {
    return {
        {"GetLogicalDriveStringsA", "0", Fail("GetLogicalDriveStringsA", Failure::Fails),
         kNoDriveList},
        {"GetLogicalDriveStringsA", "does not fit, then 0",
         Fail("GetLogicalDriveStringsA", Failure::DoesNotFit), kNoDriveList},
        {"GetDriveTypeA", "kUnknown", Fail("GetDriveTypeA", Failure::Fails),
         Concat(kNoDriveCounted, ForEachDrive({"Drive Type        = "}))},
        {"GetDriveTypeA", "kNoRootDir", EveryDriveOfType(drive_type::kNoRootDir),
         Concat(kNoDriveCounted, ForEachDrive({"Drive Type        = "}))},
        {"GetDriveTypeA", "a code beyond the table", EveryDriveOfType(7),
         Concat(kNoDriveCounted, ForEachDrive({"Drive Type        = "}))},
        {"GetDiskFreeSpaceExA", "false, sizes of junk", Fail("GetDiskFreeSpaceExA", Failure::Fails),
         ForEachDrive({"Total disk space  = No disk loaded", "Free disk space   = -",
                       "Volumelabel       = -", "Serial Number     = -"})},
        {"GetVolumeInformationA", "false, serial of junk",
         Fail("GetVolumeInformationA", Failure::Fails),
         ForEachDrive({"Serial Number     = 0000-0000"})},
        {"ListVolumeLabel", "false, label of junk", Fail("ListVolumeLabel", Failure::Fails),
         ForEachDrive({"Volumelabel       = "})},
        {"GlobalMemoryStatusEx",
         "a record of zeros",
         Fail("GlobalMemoryStatusEx", Failure::Fails),
         {"Total RAM            = 0 Kb", "Free RAM             = 0 Kb",
          "RAM used             = 0 %"}},
        {"GetSystemInfo",
         "a record of zeros",
         Fail("GetSystemInfo", Failure::Fails),
         {"Number of Processors = 0", "Active Processor     = #0", "Processor Type       = "}},
        {"GetVersionExA",
         "false, record of junk",
         Fail("GetVersionExA", Failure::Fails),
         {"Operating System     = ", "Windows version      = 0.0"}},
        {"GetKeyboardType",
         "0",
         Fail("GetKeyboardType", Failure::Fails),
         {"Keyboard Type        = ", "Functionkeys         = 0"}},
        {"GetTempPathA",
         "0, buffer of junk",
         Fail("GetTempPathA", Failure::Fails),
         {"Temp Directory       = "}},
        {"GetTempPathA",
         "does not fit, then 0",
         Fail("GetTempPathA", Failure::DoesNotFit),
         {"Temp Directory       = "}},
        {"GetSystemDirectoryA",
         "0, buffer of junk",
         Fail("GetSystemDirectoryA", Failure::Fails),
         {"System Directory     = "}},
        {"GetSystemDirectoryA",
         "does not fit, then 0",
         Fail("GetSystemDirectoryA", Failure::DoesNotFit),
         {"System Directory     = "}},
        {"GetWindowsDirectoryA",
         "0, buffer of junk",
         Fail("GetWindowsDirectoryA", Failure::Fails),
         {"Windows Directory    = "}},
        {"GetWindowsDirectoryA",
         "does not fit, then 0",
         Fail("GetWindowsDirectoryA", Failure::DoesNotFit),
         {"Windows Directory    = "}},
        {"GetComputerNameA",
         "false, size as it was",
         Fail("GetComputerNameA", Failure::Fails),
         {"Computername         = "}},
        {"GetComputerNameA",
         "false with the size needed, then false",
         Fail("GetComputerNameA", Failure::DoesNotFit),
         {"Computername         = "}},
        {"GetUserNameA",
         "false, size as it was",
         Fail("GetUserNameA", Failure::Fails),
         {"User name            = "}},
        {"GetUserNameA",
         "false with the size needed, then false",
         Fail("GetUserNameA", Failure::DoesNotFit),
         {"User name            = "}},
    };
}

// Every platform call that a report makes fails in turn, in every way its contract allows; the
// report is still built, and only the lines of that call's queries change, to their neutral
// values.
TEST(ReportFaults, EachFailingCallGivesItsLinesTheirNeutralValues) {
    testing::FakePlatform healthyPlatform;
    SetUpMachine(healthyPlatform);
    const std::string healthy = BuildReport(healthyPlatform);
    ASSERT_EQ(testing::ReportLines(healthy).size(), 42u);
    for (const FaultRow& row : FaultRows()) {
        SCOPED_TRACE(std::string(row.call) + ": " + row.sign);
        testing::FakePlatform platform;
        SetUpMachine(platform);
        row.fail(platform);
        EXPECT_EQ(ChangedLines(healthy, BuildReport(platform)), row.changedLines);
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
    SetUpMachine(healthyPlatform);
    const std::string healthy = BuildReport(healthyPlatform);
    ASSERT_EQ(System(healthyPlatform).FastDiskSpace("N:\\"), 65'536);
    for (const char* call : {"CurrentDirectory", "ChangeDrive", "ChangeDirectory"}) {
        SCOPED_TRACE(call);
        testing::FakePlatform platform;
        SetUpMachine(platform);
        platform.failures[call] = Failure::Fails;
        EXPECT_EQ(BuildReport(platform), healthy);
        EXPECT_EQ(System(platform).FastDiskSpace("N:\\"), 0);
        EXPECT_THAT(platform.calls, Contains(StartsWith(std::string(call) + "(")));
    }
    // DiskSpaceFree has no failure sign: a system that cannot tell says 0 bytes.
    testing::FakePlatform platform;
    SetUpMachine(platform);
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
        SetUpMachine(platform);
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

}  // namespace
}  // namespace keyloom
