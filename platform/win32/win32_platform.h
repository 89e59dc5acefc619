#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/remote_volumes.h"
#include "platform/win32/system_calls.h"

namespace keyloom::win32 {

// What a query of the port asks of a volume: its space, its serial and the rest of its
// identity, or its label.
enum class VolumePart { kSpace, kSerial, kLabel };

// The platform of Windows: each operation is the Win32 call it is shaped after, through its
// ANSI entry point, with paths and names converted between the ANSI code page and UTF-8.
//
// Drives of DRIVE_REMOTE are asked on worker threads, all of them together, the first time one
// of them is asked about in a report, and answer from that until the next BeginReport; one that
// does not answer by the deadline fails the way Win32 does, so the report shows it as a drive
// without a medium. Everything else is asked of the system at every query: Windows keeps its
// drives itself, so there is no reading of them to take.
class Win32Platform final : public Platform {
  public:
    // The system's own calls, or others in their place (a test's that fail).
    explicit Win32Platform(const SystemCalls& calls = SystemCalls{});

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
    // The volume at root: a network drive's as its worker told it in this report, whole;
    // any other's part, asked of the system now. Empty when root cannot be named to the system
    // or a network drive did not answer.
    std::optional<RemoteVolume> AskVolume(std::string_view root, VolumePart part);

    SystemCalls calls_;
    std::vector<std::string> remoteRoots_;  // of the last drive list read, asked together
    RemoteVolumes remote_;
};

}  // namespace keyloom::win32
