#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "tests/support/failing_platform.h"

namespace keyloom::testing {

// A platform that answers from the tables below, follows the Win32 buffer protocols exactly,
// and records every call it gets in `calls`, as "Name(arguments)". An answer left empty (a
// missing table entry, an empty optional, a fail flag) makes that query fail the Win32 way;
// `failures` makes any call fail, whatever the tables say, but for BeginReport, AnsiCode
// and SecondsSinceMidnight, which have no failure sign. A test may derive from it to answer a query
// against the protocol.
class FakePlatform : public FailingPlatform {
  public:
    // How a call named in `failures` fails: each way is a failure sign of the port's contract.
    enum class Failure {
        // The call's own sign: 0, false (a name query leaving the size as it was), the drive
        // type kUnknown, no keyboard (0), a record of zeros. Outputs that the contract does not
        // keep on failure (buffers, records, sizes of volumes) are written with junk.
        Fails,
        // A text query (the drive list, a directory, a name) answers that its text needs room
        // for kRoomNeeded characters, and fails when it is asked again with that room. Any
        // other call fails as with Fails.
        DoesNotFit,
    };
    static constexpr std::uint32_t kRoomNeeded = 4096;

    struct DiskSpace {
        std::uint64_t freeBytesAvailable = 0;
        std::uint64_t totalBytes = 0;
        std::uint64_t totalFreeBytes = 0;
    };

    std::vector<std::string> driveRoots;
    bool failDriveList = false;
    std::map<std::string, std::uint32_t, std::less<>> driveTypes;     // missing: kNoRootDir
    std::map<std::string, DiskSpace, std::less<>> diskSpace;          // missing: fails
    std::map<std::string, std::uint32_t, std::less<>> volumeSerials;  // missing: fails
    std::map<std::string, std::string, std::less<>> volumeLabels;     // missing: error

    MemoryStatus memory;
    SystemInfoRecord systemInfo;
    std::optional<OsVersionInfo> version;  // empty: fails
    int keyboardType = 0;
    int functionKeys = 0;

    std::optional<std::string> tempPath;  // empty: fails
    std::optional<std::string> systemDirectory;
    std::optional<std::string> windowsDirectory;
    std::optional<std::string> computerName;
    std::optional<std::string> userName;

    // The current directory; empty: asking for it fails. Changing the drive goes to that
    // drive's top directory ("D:\"), as a fresh drive does.
    std::optional<std::string> currentDirectory;
    std::set<char> unreachableDrives;                     // ChangeDrive fails on these letters
    std::set<std::string, std::less<>> unreachablePaths;  // ChangeDirectory fails on these
    std::map<char, std::int64_t> freeSpaceByDrive;        // DiskSpaceFree of the current drive

    std::map<char32_t, int> ansiCodes;  // missing: the code point below 256, else 63
    float secondsSinceMidnight = 0.0f;

    std::map<std::string, Failure, std::less<>> failures;  // by the call's name, as in `calls`

    std::vector<std::string> calls;

    void BeginReport() override;
    std::uint32_t GetLogicalDriveStringsA(std::uint32_t bufferLength, char* buffer) override;
    std::uint32_t GetDriveTypeA(std::string_view root) override;
    bool GetDiskFreeSpaceExA(std::string_view root, std::uint64_t& freeBytesAvailable,
                             std::uint64_t& totalBytes, std::uint64_t& totalFreeBytes) override;
    bool GetVolumeInformationA(std::string_view root, std::uint32_t& serialNumber,
                               std::uint32_t& maximumComponentLength,
                               std::uint32_t& fileSystemFlags) override;
    void GlobalMemoryStatusEx(MemoryStatus& status) override;
    void GetSystemInfo(SystemInfoRecord& info) override;
    bool GetVersionExA(OsVersionInfo& info) override;
    int GetKeyboardType(int typeFlag) override;
    std::uint32_t GetTempPathA(std::uint32_t bufferLength, char* buffer) override;
    std::uint32_t GetSystemDirectoryA(char* buffer, std::uint32_t bufferLength) override;
    std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t bufferLength) override;
    bool GetComputerNameA(char* buffer, std::uint32_t& size) override;
    bool GetUserNameA(char* buffer, std::uint32_t& size) override;
    std::int64_t DiskSpaceFree() override;
    bool CurrentDirectory(std::string& path) override;
    bool ChangeDrive(std::string_view drive) override;
    bool ChangeDirectory(std::string_view path) override;
    bool ListVolumeLabel(std::string_view root, std::uint32_t attributes,
                         std::string& label) override;
    int AnsiCode(char32_t character) override;
    float SecondsSinceMidnight() override;

  private:
    // Records the call and says how it is to fail, if it is.
    std::optional<Failure> Record(std::string_view name, std::string_view arguments = {});
};

}  // namespace keyloom::testing
