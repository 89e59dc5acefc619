#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/system_calls.h"
#include "platform/win32/win32_platform.h"
#include "sysinfo/system.h"
#include "sysinfo/system_report.h"
#include "tests/support/report_text.h"

namespace keyloom::win32 {
namespace {

using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::Not;

// The failing calls that the test puts in place of the system's own, one at a time. Each fails
// in a way Win32 documents for it, or in a way a text that changes between two askings makes it
// fail; outputs that a failing call does not promise to keep are written with junk.

constexpr char kJunk = '#';
constexpr DWORD kJunkNumber = 0xDEADBEEF;
constexpr DWORD kRoomNeeded = 4096;

// How a call that writes a text and returns its length fails.
enum class TextSign {
    Fails,               // 0, with a buffer of junk
    NeedsRoomThenFails,  // the room it needs, and 0 when it is given that room
    Grows,               // one more than the room it was given, however much that is
};

template <TextSign sign>
DWORD TextAnswer(DWORD room, char* buffer) {
    if (sign == TextSign::Grows) {
        return room + 1;
    }
    if (sign == TextSign::NeedsRoomThenFails && room < kRoomNeeded) {
        return kRoomNeeded;
    }
    if (buffer != nullptr) {
        std::memset(buffer, kJunk, room);
    }
    ::SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
}

template <TextSign sign>
DWORD WINAPI RoomFirst(DWORD room, LPSTR buffer) {
    return TextAnswer<sign>(room, buffer);
}

template <TextSign sign>
UINT WINAPI BufferFirst(LPSTR buffer, UINT room) {
    return TextAnswer<sign>(room, buffer);
}

// How GetComputerNameA and GetUserNameA fail; tooSmall is the error each gives for a buffer
// that is too small.
enum class NameSign {
    Fails,                // FALSE with another error, the size as it was, a buffer of junk
    NeedsRoomThenFails,   // too small with the size it needs, and then FALSE with another error
    Grows,                // too small with one more than the size it was given, every time
    TooSmallSizeAsItWas,  // too small, and no size said
};

template <NameSign sign, DWORD tooSmall>
BOOL WINAPI NameAnswer(LPSTR buffer, LPDWORD size) {
    switch (sign) {
        case NameSign::Grows:
            *size += 1;
            ::SetLastError(tooSmall);
            return FALSE;
        case NameSign::TooSmallSizeAsItWas:
            ::SetLastError(tooSmall);
            return FALSE;
        case NameSign::NeedsRoomThenFails:
            if (*size < kRoomNeeded) {
                *size = kRoomNeeded;
                ::SetLastError(tooSmall);
                return FALSE;
            }
            break;
        case NameSign::Fails:
            break;
    }
    if (buffer != nullptr) {
        std::memset(buffer, kJunk, *size);
    }
    ::SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

template <UINT code>
UINT WINAPI DriveTypeIs(LPCSTR) {
    return code;
}

BOOL WINAPI DiskFreeSpaceFails(LPCSTR, PULARGE_INTEGER available, PULARGE_INTEGER total,
                               PULARGE_INTEGER free) {
    for (PULARGE_INTEGER size : {available, total, free}) {
        if (size != nullptr) {
            size->QuadPart = kJunkNumber;
        }
    }
    ::SetLastError(ERROR_NOT_READY);
    return FALSE;
}

BOOL WINAPI VolumeInformationFails(LPCSTR, LPSTR name, DWORD nameSize, LPDWORD serial,
                                   LPDWORD componentLength, LPDWORD flags, LPSTR, DWORD) {
    if (name != nullptr) {
        std::memset(name, kJunk, nameSize);
    }
    for (LPDWORD number : {serial, componentLength, flags}) {
        if (number != nullptr) {
            *number = kJunkNumber;
        }
    }
    ::SetLastError(ERROR_NOT_READY);
    return FALSE;
}

BOOL WINAPI MemoryStatusFails(LPMEMORYSTATUSEX memory) {
    memory->dwMemoryLoad = kJunkNumber;
    memory->ullTotalPhys = kJunkNumber;
    memory->ullAvailPhys = kJunkNumber;
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// GetSystemInfo has no failure: the most it can do is tell nothing.
VOID WINAPI SystemInfoTellsNothing(LPSYSTEM_INFO) {}

BOOL WINAPI VersionFails(LPOSVERSIONINFOA version) {
    version->dwMajorVersion = kJunkNumber;
    version->dwMinorVersion = kJunkNumber;
    version->dwPlatformId = VER_PLATFORM_WIN32_NT;
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

int WINAPI KeyboardTypeFails(int) {
    return 0;
}

BOOL WINAPI SetCurrentDirectoryFails(LPCSTR) {
    ::SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
}

// What the port answers: the failure signs of platform.h.

void ExpectTextFails(const std::function<std::uint32_t(std::uint32_t, char*)>& ask) {
    EXPECT_EQ(ask(0, nullptr), 0u);
    std::string buffer(kRoomNeeded * 2, ' ');
    EXPECT_EQ(ask(static_cast<std::uint32_t>(buffer.size()), buffer.data()), 0u);
}

void ExpectNameFails(const std::function<bool(char*, std::uint32_t&)>& ask) {
    for (const std::uint32_t given : {DWORD{0}, DWORD{50}, kRoomNeeded * 2}) {
        std::string buffer(given, ' ');
        std::uint32_t size = given;
        EXPECT_FALSE(ask(given == 0 ? nullptr : buffer.data(), size));
        EXPECT_EQ(size, given) << "the size is left as it was";
    }
}

void PortDriveListFails(Platform& platform) {
    ExpectTextFails(
        [&](std::uint32_t n, char* b) { return platform.GetLogicalDriveStringsA(n, b); });
}

void PortTempPathFails(Platform& platform) {
    ExpectTextFails([&](std::uint32_t n, char* b) { return platform.GetTempPathA(n, b); });
}

void PortSystemDirectoryFails(Platform& platform) {
    ExpectTextFails([&](std::uint32_t n, char* b) { return platform.GetSystemDirectoryA(b, n); });
}

void PortWindowsDirectoryFails(Platform& platform) {
    ExpectTextFails([&](std::uint32_t n, char* b) { return platform.GetWindowsDirectoryA(b, n); });
}

void PortComputerNameFails(Platform& platform) {
    ExpectNameFails([&](char* b, std::uint32_t& n) { return platform.GetComputerNameA(b, n); });
}

void PortUserNameFails(Platform& platform) {
    ExpectNameFails([&](char* b, std::uint32_t& n) { return platform.GetUserNameA(b, n); });
}

template <std::uint32_t code>
void PortDriveTypeIs(Platform& platform) {
    EXPECT_EQ(platform.GetDriveTypeA("C:\\"), code);
}

void PortDiskFreeSpaceFails(Platform& platform) {
    std::uint64_t available = 1, total = 1, free = 1;
    EXPECT_FALSE(platform.GetDiskFreeSpaceExA("C:\\", available, total, free));
    EXPECT_EQ(platform.DiskSpaceFree(), 0);
}

void PortVolumeInformationFails(Platform& platform) {
    std::uint32_t serial = 0, componentLength = 0, flags = 0;
    EXPECT_FALSE(platform.GetVolumeInformationA("C:\\", serial, componentLength, flags));
    std::string label = "as it was";
    EXPECT_FALSE(platform.ListVolumeLabel("C:\\", kVolumeAttribute, label));
}

void PortMemoryStatusIsZeros(Platform& platform) {
    MemoryStatus status{.memoryLoad = 1, .totalPhys = 2, .availPhys = 3};
    platform.GlobalMemoryStatusEx(status);
    EXPECT_EQ(status.memoryLoad, 0u);
    EXPECT_EQ(status.totalPhys, 0u);
    EXPECT_EQ(status.availPhys, 0u);
}

void PortSystemInfoIsZeros(Platform& platform) {
    SystemInfoRecord info{.activeProcessorMask = 1, .numberOfProcessors = 2, .processorType = 3};
    platform.GetSystemInfo(info);
    EXPECT_EQ(info.activeProcessorMask, 0u);
    EXPECT_EQ(info.numberOfProcessors, 0u);
    EXPECT_EQ(info.processorType, 0u);
}

void PortVersionFails(Platform& platform) {
    OsVersionInfo info;
    EXPECT_FALSE(platform.GetVersionExA(info));
}

void PortKeyboardTypeIsZero(Platform& platform) {
    EXPECT_EQ(platform.GetKeyboardType(0), 0);
    EXPECT_EQ(platform.GetKeyboardType(2), 0);
}

void PortCurrentDirectoryFails(Platform& platform) {
    std::string path = "as it was";
    EXPECT_FALSE(platform.CurrentDirectory(path));
    EXPECT_EQ(path, "as it was");
    EXPECT_EQ(System(platform).FastDiskSpace("C:\\"), 0);
}

void PortChangesOfDirectoryFail(Platform& platform) {
    EXPECT_FALSE(platform.ChangeDrive("C:\\"));
    EXPECT_FALSE(platform.ChangeDirectory("C:\\"));
    EXPECT_EQ(System(platform).FastDiskSpace("C:\\"), 0);
}

// The report's lines of a query, and the neutral value each must show; a line of a drive block
// that the report writes only for a drive with a medium is looked for only in those blocks.
struct ReportLine {
    std::string_view label;
    std::string_view value;
    bool ofDrivesWithAMedium = false;
};

const std::vector<ReportLine> kNoDrives = {{"Removable drives     = ", "0"},
                                           {"Fixed drives         = ", "0"},
                                           {"CD-ROM drives        = ", "0"},
                                           {"RAM drives           = ", "0"},
                                           {"Network drives       = ", "0"}};

struct RawFault {
    const char* call;
    const char* sign;
    void (*put)(SystemCalls&);
    void (*portAnswers)(Platform&);
    std::vector<ReportLine> lines;
    bool driveBlocks = true;  // whether the report still has a block per drive
};

std::vector<ReportLine> Join(std::vector<ReportLine> first, const std::vector<ReportLine>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<RawFault> RawFaults() {
    const std::vector<ReportLine> noDriveType = Join(kNoDrives, {{"Drive Type        = ", ""}});
    const std::vector<ReportLine> noTempPath = {{"Temp Directory       = ", ""}};
    const std::vector<ReportLine> noSystemDirectory = {{"System Directory     = ", ""}};
    const std::vector<ReportLine> noWindowsDirectory = {{"Windows Directory    = ", ""}};
    const std::vector<ReportLine> noComputerName = {{"Computername         = ", ""}};
    const std::vector<ReportLine> noUserName = {{"User name            = ", ""}};
    return {
        {"GetLogicalDriveStringsA", "0",
         [](SystemCalls& c) { c.GetLogicalDriveStringsA = &RoomFirst<TextSign::Fails>; },
         PortDriveListFails, kNoDrives, false},
        {"GetLogicalDriveStringsA", "the room needed, then 0",
         [](SystemCalls& c) {
             c.GetLogicalDriveStringsA = &RoomFirst<TextSign::NeedsRoomThenFails>;
         },
         PortDriveListFails, kNoDrives, false},
        {"GetLogicalDriveStringsA", "more room at every asking",
         [](SystemCalls& c) { c.GetLogicalDriveStringsA = &RoomFirst<TextSign::Grows>; },
         PortDriveListFails, kNoDrives, false},
        {"GetDriveTypeA", "DRIVE_UNKNOWN",
         [](SystemCalls& c) { c.GetDriveTypeA = &DriveTypeIs<DRIVE_UNKNOWN>; },
         PortDriveTypeIs<drive_type::kUnknown>, noDriveType},
        {"GetDriveTypeA", "DRIVE_NO_ROOT_DIR",
         [](SystemCalls& c) { c.GetDriveTypeA = &DriveTypeIs<DRIVE_NO_ROOT_DIR>; },
         PortDriveTypeIs<drive_type::kNoRootDir>, noDriveType},
        {"GetDiskFreeSpaceExA",
         "FALSE, sizes of junk",
         [](SystemCalls& c) { c.GetDiskFreeSpaceExA = &DiskFreeSpaceFails; },
         PortDiskFreeSpaceFails,
         {{"Total disk space  = ", "No disk loaded"},
          {"Free disk space   = ", "-"},
          {"Volumelabel       = ", "-"},
          {"Serial Number     = ", "-"}}},
        {"GetVolumeInformationA",
         "FALSE, label and serial of junk",
         [](SystemCalls& c) { c.GetVolumeInformationA = &VolumeInformationFails; },
         PortVolumeInformationFails,
         {{"Volumelabel       = ", "", true}, {"Serial Number     = ", "0000-0000", true}}},
        {"GlobalMemoryStatusEx",
         "FALSE, a record of junk",
         [](SystemCalls& c) { c.GlobalMemoryStatusEx = &MemoryStatusFails; },
         PortMemoryStatusIsZeros,
         {{"Total RAM            = ", "0 Kb"},
          {"Free RAM             = ", "0 Kb"},
          {"RAM used             = ", "0 %"}}},
        {"GetSystemInfo",
         "nothing told",
         [](SystemCalls& c) { c.GetSystemInfo = &SystemInfoTellsNothing; },
         PortSystemInfoIsZeros,
         {{"Number of Processors = ", "0"},
          {"Active Processor     = #", "0"},
          {"Processor Type       = ", ""}}},
        {"GetVersionExA",
         "FALSE, a record of junk",
         [](SystemCalls& c) { c.GetVersionExA = &VersionFails; },
         PortVersionFails,
         {{"Operating System     = ", ""}, {"Windows version      = ", "0.0"}}},
        {"GetKeyboardType",
         "0",
         [](SystemCalls& c) { c.GetKeyboardType = &KeyboardTypeFails; },
         PortKeyboardTypeIsZero,
         {{"Keyboard Type        = ", ""}, {"Functionkeys         = ", "0"}}},
        {"GetTempPathA", "0", [](SystemCalls& c) { c.GetTempPathA = &RoomFirst<TextSign::Fails>; },
         PortTempPathFails, noTempPath},
        {"GetTempPathA", "the room needed, then 0",
         [](SystemCalls& c) { c.GetTempPathA = &RoomFirst<TextSign::NeedsRoomThenFails>; },
         PortTempPathFails, noTempPath},
        {"GetTempPathA", "more room at every asking",
         [](SystemCalls& c) { c.GetTempPathA = &RoomFirst<TextSign::Grows>; }, PortTempPathFails,
         noTempPath},
        {"GetSystemDirectoryA", "0",
         [](SystemCalls& c) { c.GetSystemDirectoryA = &BufferFirst<TextSign::Fails>; },
         PortSystemDirectoryFails, noSystemDirectory},
        {"GetSystemDirectoryA", "the room needed, then 0",
         [](SystemCalls& c) { c.GetSystemDirectoryA = &BufferFirst<TextSign::NeedsRoomThenFails>; },
         PortSystemDirectoryFails, noSystemDirectory},
        {"GetSystemDirectoryA", "more room at every asking",
         [](SystemCalls& c) { c.GetSystemDirectoryA = &BufferFirst<TextSign::Grows>; },
         PortSystemDirectoryFails, noSystemDirectory},
        {"GetWindowsDirectoryA", "0",
         [](SystemCalls& c) { c.GetWindowsDirectoryA = &BufferFirst<TextSign::Fails>; },
         PortWindowsDirectoryFails, noWindowsDirectory},
        {"GetWindowsDirectoryA", "the room needed, then 0",
         [](SystemCalls& c) {
             c.GetWindowsDirectoryA = &BufferFirst<TextSign::NeedsRoomThenFails>;
         },
         PortWindowsDirectoryFails, noWindowsDirectory},
        {"GetWindowsDirectoryA", "more room at every asking",
         [](SystemCalls& c) { c.GetWindowsDirectoryA = &BufferFirst<TextSign::Grows>; },
         PortWindowsDirectoryFails, noWindowsDirectory},
        {"GetComputerNameA", "FALSE, another error",
         [](SystemCalls& c) {
             c.GetComputerNameA = &NameAnswer<NameSign::Fails, ERROR_BUFFER_OVERFLOW>;
         },
         PortComputerNameFails, noComputerName},
        {"GetComputerNameA", "too small with the size needed, then FALSE",
         [](SystemCalls& c) {
             c.GetComputerNameA = &NameAnswer<NameSign::NeedsRoomThenFails, ERROR_BUFFER_OVERFLOW>;
         },
         PortComputerNameFails, noComputerName},
        {"GetComputerNameA", "too small with a larger size at every asking",
         [](SystemCalls& c) {
             c.GetComputerNameA = &NameAnswer<NameSign::Grows, ERROR_BUFFER_OVERFLOW>;
         },
         PortComputerNameFails, noComputerName},
        {"GetComputerNameA", "too small, the size as it was",
         [](SystemCalls& c) {
             c.GetComputerNameA = &NameAnswer<NameSign::TooSmallSizeAsItWas, ERROR_BUFFER_OVERFLOW>;
         },
         PortComputerNameFails, noComputerName},
        {"GetUserNameA", "FALSE, another error",
         [](SystemCalls& c) {
             c.GetUserNameA = &NameAnswer<NameSign::Fails, ERROR_INSUFFICIENT_BUFFER>;
         },
         PortUserNameFails, noUserName},
        {"GetUserNameA", "too small with the size needed, then FALSE",
         [](SystemCalls& c) {
             c.GetUserNameA = &NameAnswer<NameSign::NeedsRoomThenFails, ERROR_INSUFFICIENT_BUFFER>;
         },
         PortUserNameFails, noUserName},
        {"GetUserNameA", "too small with a larger size at every asking",
         [](SystemCalls& c) {
             c.GetUserNameA = &NameAnswer<NameSign::Grows, ERROR_INSUFFICIENT_BUFFER>;
         },
         PortUserNameFails, noUserName},
        {"GetUserNameA", "too small, the size as it was",
         [](SystemCalls& c) {
             c.GetUserNameA = &NameAnswer<NameSign::TooSmallSizeAsItWas, ERROR_INSUFFICIENT_BUFFER>;
         },
         PortUserNameFails, noUserName},
        // The report asks nothing of these two; only FastDiskSpace does.
        {"GetCurrentDirectoryA",
         "0",
         [](SystemCalls& c) { c.GetCurrentDirectoryA = &RoomFirst<TextSign::Fails>; },
         PortCurrentDirectoryFails,
         {}},
        {"GetCurrentDirectoryA",
         "the room needed, then 0",
         [](SystemCalls& c) { c.GetCurrentDirectoryA = &RoomFirst<TextSign::NeedsRoomThenFails>; },
         PortCurrentDirectoryFails,
         {}},
        {"GetCurrentDirectoryA",
         "more room at every asking",
         [](SystemCalls& c) { c.GetCurrentDirectoryA = &RoomFirst<TextSign::Grows>; },
         PortCurrentDirectoryFails,
         {}},
        {"SetCurrentDirectoryA",
         "FALSE",
         [](SystemCalls& c) { c.SetCurrentDirectoryA = &SetCurrentDirectoryFails; },
         PortChangesOfDirectoryFail,
         {}},
    };
}

// The values of the report's lines that begin with label, in order; of drive blocks with a
// medium only, when asked so.
std::vector<std::string> ValuesOf(const std::string& report, const ReportLine& line) {
    std::vector<std::string> values;
    bool withAMedium = false;
    for (const std::string& text : keyloom::testing::ReportLines(report)) {
        if (text.starts_with("Total disk space  = ")) {
            withAMedium = text != "Total disk space  = No disk loaded";
        }
        if (text.starts_with(line.label) && (withAMedium || !line.ofDrivesWithAMedium)) {
            values.push_back(text.substr(line.label.size()));
        }
    }
    return values;
}

std::size_t DriveBlocks(const std::string& report) {
    return ValuesOf(report, {"Disk ", ""}).size();
}

// A network drive is asked on a worker thread, with the platform's calls too: every drive made
// one, its volume's calls failing there.
std::vector<RawFault> NetworkFaults() {
    const std::vector<ReportLine> everyDriveOnTheNetwork = {
        {"Drive Type        = ", "Network drive"}};
    return {
        {"GetDiskFreeSpaceExA", "FALSE, on a network drive's worker",
         [](SystemCalls& c) {
             c.GetDriveTypeA = &DriveTypeIs<DRIVE_REMOTE>;
             c.GetDiskFreeSpaceExA = &DiskFreeSpaceFails;
         },
         PortDiskFreeSpaceFails,
         Join(everyDriveOnTheNetwork, {{"Total disk space  = ", "No disk loaded"}})},
        {"GetVolumeInformationA", "FALSE, on a network drive's worker",
         [](SystemCalls& c) {
             c.GetDriveTypeA = &DriveTypeIs<DRIVE_REMOTE>;
             c.GetVolumeInformationA = &VolumeInformationFails;
         },
         PortVolumeInformationFails,
         Join(everyDriveOnTheNetwork,
              {{"Volumelabel       = ", "", true}, {"Serial Number     = ", "0000-0000", true}})},
    };
}

// The platform with the row's failing call answers with the failure signs of its port, and a
// report built on it shows the row's neutral values.
void ExpectNeutralAnswers(const RawFault& fault, const std::string& healthyReport) {
    SCOPED_TRACE(std::string(fault.call) + ": " + fault.sign);
    // The row means something only where the system's own answer shows otherwise.
    if (!fault.lines.empty()) {
        EXPECT_TRUE(std::ranges::any_of(fault.lines, [&](const ReportLine& line) {
            return std::ranges::any_of(ValuesOf(healthyReport, line),
                                       [&](const std::string& v) { return v != line.value; });
        }));
    }
    SystemCalls calls;
    fault.put(calls);
    Win32Platform platform(calls);
    fault.portAnswers(platform);

    const std::string report = SystemReport(platform).Build();
    EXPECT_EQ(DriveBlocks(report), fault.driveBlocks ? DriveBlocks(healthyReport) : 0u);
    for (const ReportLine& line : fault.lines) {
        SCOPED_TRACE(line.label);
        const std::vector<std::string> values = ValuesOf(report, line);
        EXPECT_THAT(values, Not(IsEmpty()));
        EXPECT_THAT(values, Each(std::string(line.value)));
    }
}

// Each raw Win32 call of the platform fails in turn, in every way it can.
TEST(Win32Faults, EachFailingSystemCallGivesThePortsFailureSignsAndTheReportsNeutralValues) {
    Win32Platform healthy;
    const std::string healthyReport = SystemReport(healthy).Build();
    ASSERT_GT(DriveBlocks(healthyReport), 0u);
    for (const RawFault& fault : RawFaults()) {
        ExpectNeutralAnswers(fault, healthyReport);
    }
}

TEST(Win32Faults, NetworkDrivesAskedOnWorkersFailTheSameWay) {
    Win32Platform healthy;
    const std::string healthyReport = SystemReport(healthy).Build();
    ASSERT_GT(DriveBlocks(healthyReport), 0u);
    for (const RawFault& fault : NetworkFaults()) {
        ExpectNeutralAnswers(fault, healthyReport);
    }
}

// Every raw call failing at once: the report of a system that answers nothing. The rows put in
// order leave each call with its last sign of the table, put in reverse with its first.
TEST(Win32Faults, EverySystemCallFailingAtOnceGivesTheReportOfNeutralValues) {
    const std::string expected = keyloom::testing::StoredReport("every_query_failing");
    ASSERT_THAT(expected, Not(IsEmpty()));
    std::vector<RawFault> faults = RawFaults();
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "the first sign of each call" : "the last sign of each call");
        SystemCalls calls;
        for (std::size_t i = 0; i < faults.size(); ++i) {
            faults[reversed ? faults.size() - 1 - i : i].put(calls);
        }
        Win32Platform platform(calls);
        SystemReport report(platform);
        EXPECT_EQ(report.Build(), expected);
        EXPECT_EQ(report.Build(), expected);
        EXPECT_EQ(System(platform).FastDiskSpace("C:\\"), 0);
    }
}

}  // namespace
}  // namespace keyloom::win32
