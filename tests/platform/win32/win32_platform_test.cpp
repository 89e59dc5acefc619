#include "platform/win32/win32_platform.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace keyloom::win32 {
namespace {

std::vector<std::string> RootsOfList(const char* list, std::size_t length) {
    std::vector<std::string> roots;
    for (std::size_t start = 0; start < length;) {
        roots.emplace_back(list + start);
        start += roots.back().size() + 1;
    }
    return roots;
}

std::string DirectDriveList() {
    std::vector<char> buffer(4096);
    const DWORD length =
        ::GetLogicalDriveStringsA(static_cast<DWORD>(buffer.size()), buffer.data());
    return std::string(buffer.data(), length);
}

std::vector<std::string> DriveRoots(Platform& platform) {
    const std::uint32_t needed = platform.GetLogicalDriveStringsA(0, nullptr);
    std::vector<char> buffer(needed);
    const std::uint32_t length = platform.GetLogicalDriveStringsA(needed, buffer.data());
    EXPECT_EQ(length + 1, needed);
    return RootsOfList(buffer.data(), length);
}

// A root of a drive letter that names no drive here.
std::string UnusedRoot() {
    const DWORD drives = ::GetLogicalDrives();
    for (int letter = 'Z'; letter >= 'B'; --letter) {
        if ((drives & (1u << (letter - 'A'))) == 0) {
            return std::string(1, static_cast<char>(letter)) + ":\\";
        }
    }
    return {};
}

TEST(Win32Platform, DrivesAgreeWithTheCallsMadeDirectly) {
    Win32Platform platform;
    const std::string direct = DirectDriveList();
    const auto roots = DriveRoots(platform);
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots, RootsOfList(direct.data(), direct.size()));

    for (const std::string& root : roots) {
        SCOPED_TRACE(root);
        EXPECT_EQ(platform.GetDriveTypeA(root), ::GetDriveTypeA(root.c_str()));

        std::uint64_t available = 0, total = 0, free = 0;
        ULARGE_INTEGER directAvailable{}, directTotal{}, directFree{};
        const bool sized = platform.GetDiskFreeSpaceExA(root, available, total, free);
        ASSERT_EQ(sized, ::GetDiskFreeSpaceExA(root.c_str(), &directAvailable, &directTotal,
                                               &directFree) != FALSE);
        if (sized) {
            // Other programs may write to the disk between the two questions; its size stays.
            EXPECT_EQ(total, directTotal.QuadPart);
            EXPECT_LE(available, total);
            EXPECT_LE(free, total);
        }

        std::uint32_t serial = 0, componentLength = 0, flags = 0;
        char name[MAX_PATH + 1] = {};
        DWORD directSerial = 0, directComponentLength = 0, directFlags = 0;
        const bool identified =
            platform.GetVolumeInformationA(root, serial, componentLength, flags);
        ASSERT_EQ(identified, ::GetVolumeInformationA(root.c_str(), name, sizeof name,
                                                      &directSerial, &directComponentLength,
                                                      &directFlags, nullptr, 0) != FALSE);
        std::string label = "untouched";
        EXPECT_EQ(platform.ListVolumeLabel(root, kVolumeAttribute, label), identified);
        if (identified) {
            EXPECT_EQ(serial, directSerial);
            EXPECT_EQ(componentLength, directComponentLength);
            EXPECT_EQ(flags, directFlags);
            EXPECT_EQ(label, name);
        }
    }
}

struct TextQuery {
    const char* name;
    std::function<std::uint32_t(Platform&, std::uint32_t, char*)> ask;
    std::function<std::string()> direct;  // the answer without its last NUL
};

template <typename Call>
std::string DirectText(Call call) {
    char buffer[4096] = {};
    const DWORD length = call(buffer, static_cast<DWORD>(sizeof buffer));
    return std::string(buffer, length);
}

TEST(Win32Platform, TextQueriesKeepTheBufferProtocol) {
    const std::vector<TextQuery> queries = {
        {"drive list",
         [](Platform& p, std::uint32_t n, char* b) { return p.GetLogicalDriveStringsA(n, b); },
         DirectDriveList},
        {"temporary directory",
         [](Platform& p, std::uint32_t n, char* b) { return p.GetTempPathA(n, b); },
         [] { return DirectText([](char* b, DWORD n) { return ::GetTempPathA(n, b); }); }},
        {"system directory",
         [](Platform& p, std::uint32_t n, char* b) { return p.GetSystemDirectoryA(b, n); },
         [] {
             return DirectText([](char* b, DWORD n) { return DWORD{::GetSystemDirectoryA(b, n)}; });
         }},
        {"Windows directory",
         [](Platform& p, std::uint32_t n, char* b) { return p.GetWindowsDirectoryA(b, n); },
         [] {
             return DirectText(
                 [](char* b, DWORD n) { return DWORD{::GetWindowsDirectoryA(b, n)}; });
         }},
    };
    Win32Platform platform;
    for (const TextQuery& query : queries) {
        SCOPED_TRACE(query.name);
        const std::string expected = query.direct();
        ASSERT_FALSE(expected.empty());
        const std::uint32_t needed = query.ask(platform, 0, nullptr);
        ASSERT_EQ(needed, expected.size() + 1);

        std::string tooSmall(needed - 1, '#');
        EXPECT_EQ(query.ask(platform, needed - 1, tooSmall.data()), needed);
        EXPECT_EQ(tooSmall, std::string(needed - 1, '#'));

        std::string exact(needed, '#');
        EXPECT_EQ(query.ask(platform, needed, exact.data()), needed - 1);
        EXPECT_EQ(exact, expected + '\0');
    }
}

TEST(Win32Platform, NameQueriesKeepTheBufferProtocol) {
    struct NameQuery {
        const char* name;
        std::function<bool(Platform&, char*, std::uint32_t&)> ask;
        std::function<bool(char*, DWORD*)> direct;
    };
    const std::vector<NameQuery> queries = {
        {"computer",
         [](Platform& p, char* b, std::uint32_t& n) { return p.GetComputerNameA(b, n); },
         [](char* b, DWORD* n) { return ::GetComputerNameA(b, n) != FALSE; }},
        {"user", [](Platform& p, char* b, std::uint32_t& n) { return p.GetUserNameA(b, n); },
         [](char* b, DWORD* n) { return ::GetUserNameA(b, n) != FALSE; }},
    };
    Win32Platform platform;
    for (const NameQuery& query : queries) {
        SCOPED_TRACE(query.name);
        char direct[1024] = {};
        DWORD directSize = sizeof direct;
        ASSERT_TRUE(query.direct(direct, &directSize));
        const std::string expected = direct;
        ASSERT_FALSE(expected.empty());

        std::uint32_t size = 0;
        EXPECT_FALSE(query.ask(platform, nullptr, size));
        ASSERT_EQ(size, expected.size() + 1);

        const std::uint32_t needed = size;
        std::string tooSmall(needed - 1, '#');
        size = needed - 1;
        EXPECT_FALSE(query.ask(platform, tooSmall.data(), size));
        EXPECT_EQ(size, needed);
        EXPECT_EQ(tooSmall, std::string(needed - 1, '#'));

        std::string exact(needed, '#');
        size = needed;
        EXPECT_TRUE(query.ask(platform, exact.data(), size));
        EXPECT_EQ(size, needed - 1);
        EXPECT_EQ(exact, expected + '\0');
    }
}

TEST(Win32Platform, RootsThatAreNoDrivesFailTheWin32Way) {
    const std::string unused = UnusedRoot();
    ASSERT_FALSE(unused.empty());
    Win32Platform platform;
    const std::vector<std::string> roots = {unused, std::string("C:\\\0x", 5),
                                            "C:\\no such directory\\"};
    for (const std::string& root : roots) {
        SCOPED_TRACE(root);
        EXPECT_EQ(platform.GetDriveTypeA(root), drive_type::kNoRootDir);
        std::uint64_t available = 0, total = 0, free = 0;
        std::uint32_t serial = 0, componentLength = 0, flags = 0;
        std::string label;
        EXPECT_FALSE(platform.GetDiskFreeSpaceExA(root, available, total, free));
        EXPECT_FALSE(platform.GetVolumeInformationA(root, serial, componentLength, flags));
        EXPECT_FALSE(platform.ListVolumeLabel(root, kVolumeAttribute, label));
    }
    EXPECT_EQ(::GetDriveTypeA(unused.c_str()), DRIVE_NO_ROOT_DIR);
    EXPECT_FALSE(platform.ChangeDrive(unused));
    EXPECT_FALSE(platform.ChangeDrive(""));
    std::string label;
    EXPECT_FALSE(platform.ListVolumeLabel("C:\\", kVolumeAttribute | 1, label));
}

TEST(Win32Platform, AnsiCodesOfTheWesternCodePage) {
    if (::GetACP() != 1252) {
        GTEST_SKIP() << "the system's ANSI code page is " << ::GetACP();
    }
    struct Case {
        char32_t character;
        int code;
    };
    const Case cases[] =
        {
            {U'A', 65},          {U'~', 126},      {U'\u00e9', 233},
            {U'\u00ff', 255},    {U'\u20ac', 128}, {U'\u4e2d', 63},
            {U'\U0001F600', 63}, {U'?', 63},       {U'\u0100', 63},  // best fit would make it "A"
        };
    Win32Platform platform;
    for (const Case& c : cases) {
        EXPECT_EQ(platform.AnsiCode(c.character), c.code) << static_cast<unsigned>(c.character);
    }
}

// Keeps the test's changes of directory from reaching the tests after it.
class RememberedDirectory {
  public:
    RememberedDirectory() { ::GetCurrentDirectoryW(MAX_PATH, path_); }
    ~RememberedDirectory() { ::SetCurrentDirectoryW(path_); }

  private:
    wchar_t path_[MAX_PATH] = {};
};

TEST(Win32Platform, DirectoriesWithNamesOutsideAsciiGoBothWays) {
    if (::GetACP() != 1252) {
        GTEST_SKIP() << "the name is written in the western code page";
    }
    RememberedDirectory remembered;
    wchar_t temp[MAX_PATH] = {};
    ASSERT_NE(::GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring wide =
        std::wstring(temp) + L"keyloom-caf\u00e9-" + std::to_wstring(::GetCurrentProcessId());
    ASSERT_TRUE(::CreateDirectoryW(wide.c_str(), nullptr));

    Win32Platform platform;
    char tempUtf8[MAX_PATH * 3] = {};
    ASSERT_NE(
        ::WideCharToMultiByte(CP_UTF8, 0, temp, -1, tempUtf8, sizeof tempUtf8, nullptr, nullptr),
        0);
    const std::string utf8 =
        std::string(tempUtf8) + "keyloom-caf\xc3\xa9-" + std::to_string(::GetCurrentProcessId());
    EXPECT_TRUE(platform.ChangeDirectory(utf8));
    std::string current;
    EXPECT_TRUE(platform.CurrentDirectory(current));
    EXPECT_EQ(current, utf8);
    const std::int64_t free = platform.DiskSpaceFree();
    EXPECT_GT(free, 0);

    EXPECT_FALSE(platform.ChangeDirectory(utf8 + "\\no such directory"));
    EXPECT_FALSE(platform.ChangeDirectory("C:\\caf\xe9"));  // no UTF-8
    ::SetCurrentDirectoryW(temp);
    ::RemoveDirectoryW(wide.c_str());
}

TEST(Win32Platform, ChangeDriveGoesToTheDriveOfTheTextsFirstLetter) {
    RememberedDirectory remembered;
    Win32Platform platform;
    std::vector<std::string> fixed;
    for (const std::string& root : DriveRoots(platform)) {
        if (platform.GetDriveTypeA(root) == drive_type::kFixed) {
            fixed.push_back(root);
        }
    }
    if (fixed.size() < 2) {
        GTEST_SKIP() << "one fixed drive only";
    }
    for (const std::string& root : {fixed[1], fixed[0]}) {
        SCOPED_TRACE(root);
        ASSERT_TRUE(platform.ChangeDrive(root + "any\\path"));
        std::string current;
        ASSERT_TRUE(platform.CurrentDirectory(current));
        EXPECT_EQ(current.substr(0, 2), root.substr(0, 2));
    }
}

TEST(Win32Platform, MachineAnswersAgreeWithTheCallsMadeDirectly) {
    Win32Platform platform;

    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    ASSERT_TRUE(::GlobalMemoryStatusEx(&memory));
    MemoryStatus status;
    platform.GlobalMemoryStatusEx(status);
    EXPECT_EQ(status.totalPhys, memory.ullTotalPhys);
    EXPECT_LE(status.availPhys, status.totalPhys);
    EXPECT_LE(status.memoryLoad, 100u);

    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    SystemInfoRecord info;
    platform.GetSystemInfo(info);
    EXPECT_EQ(info.numberOfProcessors, system.dwNumberOfProcessors);
    EXPECT_EQ(info.activeProcessorMask, system.dwActiveProcessorMask);
    EXPECT_EQ(info.processorType, system.dwProcessorType);

    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    ASSERT_TRUE(::GetVersionExA(&version));
    OsVersionInfo os;
    os.systemName = "stale";
    ASSERT_TRUE(platform.GetVersionExA(os));
    EXPECT_EQ(os.platformId, platform_id::kWin32Nt);
    EXPECT_EQ(os.majorVersion, version.dwMajorVersion);
    EXPECT_EQ(os.minorVersion, version.dwMinorVersion);
    EXPECT_EQ(os.buildNumber, version.dwBuildNumber);
    EXPECT_TRUE(os.systemName.empty());

    EXPECT_EQ(platform.GetKeyboardType(0), ::GetKeyboardType(0));
    EXPECT_EQ(platform.GetKeyboardType(2), ::GetKeyboardType(2));

    SYSTEMTIME before{}, after{};
    ::GetLocalTime(&before);
    const float seconds = platform.SecondsSinceMidnight();
    ::GetLocalTime(&after);
    if (after.wDay == before.wDay) {
        const auto secondsOf = [](const SYSTEMTIME& t) {
            return t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
        };
        EXPECT_GE(seconds, static_cast<float>(secondsOf(before)));
        EXPECT_LT(seconds, static_cast<float>(secondsOf(after) + 1));
    }
}

// Every drive a network drive, whose volume answers with a size that counts the times it was
// asked, so that an answer tells which asking it came from.
std::atomic<std::uint64_t> networkVolumeAskings = 0;

UINT WINAPI EveryDriveIsRemote(LPCSTR) {
    return DRIVE_REMOTE;
}

BOOL WINAPI CountedNetworkVolume(LPCSTR, PULARGE_INTEGER available, PULARGE_INTEGER total,
                                 PULARGE_INTEGER free) {
    const std::uint64_t asking = ++networkVolumeAskings;
    for (PULARGE_INTEGER size : {available, total, free}) {
        if (size != nullptr) {
            size->QuadPart = asking;
        }
    }
    return TRUE;
}

std::uint64_t TotalBytes(Platform& platform, const std::string& root) {
    std::uint64_t available = 0, total = 0, free = 0;
    EXPECT_TRUE(platform.GetDiskFreeSpaceExA(root, available, total, free));
    return total;
}

// A report asks each network drive once, however often it reads the drive list; the next
// report asks it again. A platform never told of a report keeps the answer of its first asking.
TEST(Win32Platform, EachReportAsksTheNetworkDrivesOnce) {
    SystemCalls calls;
    calls.GetDriveTypeA = &EveryDriveIsRemote;
    calls.GetDiskFreeSpaceExA = &CountedNetworkVolume;
    Win32Platform platform(calls);
    const auto roots = DriveRoots(platform);
    ASSERT_FALSE(roots.empty());
    const std::string& root = roots.front();

    platform.BeginReport();
    const std::uint64_t first = TotalBytes(platform, root);
    DriveRoots(platform);
    EXPECT_EQ(TotalBytes(platform, root), first);
    platform.BeginReport();
    EXPECT_GT(TotalBytes(platform, root), first);

    Win32Platform neverTold(calls);
    const std::uint64_t answer = TotalBytes(neverTold, root);
    DriveRoots(neverTold);
    EXPECT_EQ(TotalBytes(neverTold, root), answer);
}

}  // namespace
}  // namespace keyloom::win32
