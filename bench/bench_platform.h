#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace keyloom::bench {

// A platform for timing code that asks only for character codes and the time of day: Latin-1
// codes, a fixed time, and every other query failing the Win32 way. Unlike the test fake it
// records nothing, so it costs the same on every iteration.
class BenchPlatform final : public Platform {
  public:
    void BeginReport() override {}
    std::uint32_t GetLogicalDriveStringsA(std::uint32_t, char*) override { return 0; }
    std::uint32_t GetDriveTypeA(std::string_view) override { return drive_type::kNoRootDir; }
    bool GetDiskFreeSpaceExA(std::string_view, std::uint64_t&, std::uint64_t&,
                             std::uint64_t&) override {
        return false;
    }
    bool GetVolumeInformationA(std::string_view, std::uint32_t&, std::uint32_t&,
                               std::uint32_t&) override {
        return false;
    }
    void GlobalMemoryStatusEx(MemoryStatus& status) override { status = {}; }
    void GetSystemInfo(SystemInfoRecord& info) override { info = {}; }
    bool GetVersionExA(OsVersionInfo&) override { return false; }
    int GetKeyboardType(int) override { return 0; }
    std::uint32_t GetTempPathA(std::uint32_t, char*) override { return 0; }
    std::uint32_t GetSystemDirectoryA(char*, std::uint32_t) override { return 0; }
    std::uint32_t GetWindowsDirectoryA(char*, std::uint32_t) override { return 0; }
    bool GetComputerNameA(char*, std::uint32_t&) override { return false; }
    bool GetUserNameA(char*, std::uint32_t&) override { return false; }
    std::int64_t DiskSpaceFree() override { return 0; }
    bool CurrentDirectory(std::string&) override { return false; }
    bool ChangeDrive(std::string_view) override { return false; }
    bool ChangeDirectory(std::string_view) override { return false; }
    bool ListVolumeLabel(std::string_view, std::uint32_t, std::string&) override { return false; }

    int AnsiCode(char32_t character) override {
        return character < 256 ? static_cast<int>(character) : '?';
    }
    float SecondsSinceMidnight() override { return 43200.5f; }
};

}  // namespace keyloom::bench
