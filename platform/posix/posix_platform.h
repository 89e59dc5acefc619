#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace keyloom::posix {

// The platform of Linux and similar systems. Every answer is read from the running system when
// it is asked for; where the system has nothing that the Win32 query stands for, the query
// fails the way Win32 signals failure. A drive root is a mount point.
class PosixPlatform final : public Platform {
  public:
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
};

}  // namespace keyloom::posix
