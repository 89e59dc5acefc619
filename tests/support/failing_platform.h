#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace keyloom::testing {

// The base of the platforms that tests, fuzzers and benchmarks make up: every query fails the
// Win32 way, and those without a failure sign answer a neutral value (no drive, a record of
// zeros, no keyboard, midnight, Latin-1 codes). A platform derived from it overrides only the
// queries it answers, so that an operation added to the port needs a default here alone.
class FailingPlatform : public Platform {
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
    // A character of Latin-1 counts with its own code, any other as "?".
    int AnsiCode(char32_t character) override {
        return character < 256 ? static_cast<int>(character) : '?';
    }
    float SecondsSinceMidnight() override { return 0.0f; }
};

}  // namespace keyloom::testing
