#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sysinfo/system_info_window.h"
#include "tests/support/fake_machine.h"
#include "tests/support/fake_platform.h"
#include "tests/support/report_text.h"
#include "text/conversions.h"
#include "toolkit/application.h"
#include "toolkit/headless/headless_backend.h"

namespace keyloom {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::SetUpMachine;
using ::testing::StartsWith;

// Another open window, as the About window is, so that closing the report does not end the
// program.
constexpr toolkit::WindowLayout kOtherLayout = {.name = "frmOther"};
class OtherWindow final : public toolkit::Form {
  public:
    explicit OtherWindow(toolkit::Application& application) : Form(application, kOtherLayout) {}
};

class SystemInformation : public ::testing::Test {
  protected:
    SystemInformation() {
        application.Provide<frmSystemInfo>([this](toolkit::Application& a) {
            return std::make_unique<frmSystemInfo>(a, platform);
        });
        application.Provide<OtherWindow>(
            [](toolkit::Application& a) { return std::make_unique<OtherWindow>(a); });
        application.Show<OtherWindow>();
    }

    std::string Report() {
        application.Show<frmSystemInfo>();
        return text::Utf8(backend.TextOf("frmSystemInfo", "Text1"));
    }

    testing::FakePlatform platform;
    toolkit::HeadlessBackend backend;
    toolkit::Application application{backend};
};

TEST_F(SystemInformation, ReportsTheMachineAndEveryDriveInListOrder) {
    SetUpMachine(platform);
    EXPECT_EQ(Report(), testing::StoredReport("three_drives"));
    // A drive without a medium is not asked for its label or serial number.
    EXPECT_THAT(platform.calls, Not(Contains("ListVolumeLabel(A:\\,8)")));
    EXPECT_THAT(platform.calls, Not(Contains("GetVolumeInformationA(A:\\)")));
}

// The order in which a report asks the system, which the report's build fixes: its walk over the
// drives begun, then memory, processors, the drive counts and the version, then one query per
// line, then the drives one after another, each asked line by line, and a drive without a
// medium neither for label nor serial.
TEST_F(SystemInformation, AsksTheSystemInTheReportsOrder) {
    SetUpMachine(platform);
    platform.driveRoots = {"C:\\", "A:\\"};
    Report();
    const std::vector<std::string> expected = {
        "BeginReport()",
        "GlobalMemoryStatusEx()",
        "GetSystemInfo()",
        "GetLogicalDriveStringsA(10)",
        "GetDriveTypeA(C:\\)",
        "GetDriveTypeA(A:\\)",
        "GetVersionExA()",
        "GetUserNameA(50)",
        "GetWindowsDirectoryA(50)",
        "GetSystemDirectoryA(50)",
        "GetTempPathA(50)",
        "GetKeyboardType(0)",
        "GetKeyboardType(2)",
        "GetComputerNameA(50)",
        "GetLogicalDriveStringsA(10)",
        "GetDiskFreeSpaceExA(C:\\)",
        "GetDriveTypeA(C:\\)",
        "ListVolumeLabel(C:\\,8)",
        "GetVolumeInformationA(C:\\)",
        "GetDiskFreeSpaceExA(A:\\)",
        "GetDriveTypeA(A:\\)",
    };
    EXPECT_EQ(platform.calls, expected);
}

// Names that other users make (a mount's label, a directory) end no line of the report and
// carry no command for a terminal into it; the names of the stored reports stay as they are.
TEST_F(SystemInformation, ShowsTheControlsAndMalformedBytesOfNamesEscaped) {
    SetUpMachine(platform);
    platform.userName = "x\r\nDrive Type        = Fixed drive";
    platform.tempPath = "C:\\T\x1B[2J\x1B[31m\\";
    platform.computerName = "PC\t1";
    platform.windowsDirectory = "C:\\WIN\xC2\x85";
    platform.volumeLabels["C:\\"] = "SYS\xFFTEM\\012";
    const std::string report = Report();
    for (const std::string_view line : {
             "\r\nUser name            = x\\015\\012Drive Type        = Fixed drive\r\n",
             "\r\nTemp Directory       = C:\\T\\033[2J\\033[31m\\\r\n",
             "\r\nComputername         = PC\\0111\r\n",
             "\r\nWindows Directory    = C:\\WIN\\302\\205\\\r\n",
             "\r\nVolumelabel       = SYS\\377TEM\\134012\r\n",
         }) {
        EXPECT_THAT(report, HasSubstr(line));
    }
    EXPECT_EQ(testing::ReportLines(report).size(),
              testing::ReportLines(testing::StoredReport("three_drives")).size());
}

TEST_F(SystemInformation, WithoutADriveListTheReportEndsWithTheNetworkDrives) {
    SetUpMachine(platform);
    platform.failDriveList = true;
    EXPECT_EQ(Report(), testing::StoredReport("no_drive_list"));
}

TEST_F(SystemInformation, FailedQueriesLeaveTheirLabelsAlone) {
    platform.failDriveList = true;
    EXPECT_EQ(Report(), testing::StoredReport("every_query_failing"));
}

TEST_F(SystemInformation, EachLoadReportsAfreshWithTheSameCountsAndSystemObject) {
    SetUpMachine(platform);
    // A drive of every counted type, so that a count carried over from the last report shows.
    for (const auto& [root, type] :
         {std::pair{"D:\\", drive_type::kCdRom}, std::pair{"R:\\", drive_type::kRamDisk},
          std::pair{"N:\\", drive_type::kRemote}}) {
        platform.driveRoots.push_back(root);
        platform.driveTypes[root] = type;
    }
    constexpr auto kCounts =
        "Removable drives     = 1\r\nFixed drives         = 1\r\nCD-ROM drives        = 1\r\n"
        "RAM drives           = 1\r\nNetwork drives       = 1\r\n";
    const std::string first = Report();
    EXPECT_THAT(first, HasSubstr(kCounts));
    EXPECT_THAT(first, StartsWith("Operating System     = Windows NT\r\n"));
    EXPECT_THAT(first, HasSubstr("\r\nProcessor Type       = Intel Pentium\r\n"));
    const auto* window = application.Find<frmSystemInfo>();
    ASSERT_NE(window, nullptr);
    const System* system = window->SystemObject();
    ASSERT_NE(system, nullptr);

    backend.PressCloseBox("frmSystemInfo");
    platform.userName = "grace";
    // A processor and a system that have no name now: their lines are empty, not the names of
    // the last report.
    platform.systemInfo.processorType = processor_type::kAmdX8664;
    platform.version->platformId = 3;
    const std::string second = Report();
    EXPECT_THAT(second, HasSubstr("User name            = grace\r\n"));
    EXPECT_THAT(second, StartsWith("Operating System     = \r\n"));
    EXPECT_THAT(second, HasSubstr("\r\nProcessor Type       = \r\n"));
    EXPECT_THAT(second, HasSubstr(kCounts));
    EXPECT_EQ(window->SystemObject(), system);
    EXPECT_EQ(backend.Builds("frmSystemInfo"), 2);
}

TEST_F(SystemInformation, ShowingItWhileOpenBuildsNoSecondReport) {
    SetUpMachine(platform);
    Report();
    const auto calls = platform.calls.size();
    application.Show<frmSystemInfo>();
    EXPECT_EQ(platform.calls.size(), calls);
    EXPECT_EQ(backend.Builds("frmSystemInfo"), 1);
}

TEST_F(SystemInformation, MountPointsOfAnyLengthGetTheirBlocks) {
    platform.driveRoots = {"/", "/media/ada/A volume with a long label"};
    platform.driveTypes = {{"/", drive_type::kFixed},
                           {"/media/ada/A volume with a long label", drive_type::kRemovable}};
    platform.diskSpace = {{"/", {.freeBytesAvailable = 1024, .totalBytes = 4096}}};
    const std::string report = Report();
    EXPECT_THAT(report, HasSubstr("\r\nDisk / :\r\nDrive Type        = Fixed drive\r\n"));
    EXPECT_THAT(report, HasSubstr("\r\nDisk /media/ada/A volume with a long label :\r\n"
                                  "Drive Type        = Removable drive\r\n"
                                  "Total disk space  = No disk loaded\r\n"));
}

}  // namespace
}  // namespace keyloom
