#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "tests/support/failing_platform.h"

namespace keyloom::fuzzing {

// A platform whose every answer is drawn from the fuzzer's bytes, one call at a time. A query
// with a buffer may answer as Win32 does, fail, claim any length, write any bytes into any part
// of the buffer it was given (never outside it), fill the whole buffer without a NUL, or claim a
// little more room than it was given; the other queries answer any values, or fail. Its drive
// list, directories and names may grow on every call, and its drive list may hold tens of
// thousands of drives, each of a type of its own. Once the bytes run out it answers as Win32 does,
// from the facts it was given at the start, still growing as it was told to.
//
// It keeps nothing from one report to the next: every answer comes from the bytes or the facts.
// Its texts hold no carriage return, so that the report's CR LF line ends are the report's own.
class FuzzPlatform final : public testing::FailingPlatform {
  public:
    // Takes the starting facts from data: the drive roots, the directories and names, and how
    // much they grow on each call.
    explicit FuzzPlatform(FuzzedDataProvider& data);

    // How many bytes of text the platform has handed out so far, written into buffers or given
    // as texts: what the report says can only be so much longer than that.
    std::uint64_t Delivered() const { return delivered_; }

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
    // How one call answers. The first is what an exhausted provider gives.
    enum class Answer : std::uint8_t {
        Truthful,        // as Win32 answers, from the platform's facts
        Fail,            // the sign of failure
        Claim,           // any length or size, the buffer untouched
        ClaimMore,       // a little more room than the buffer has, the buffer untouched
        Scribble,        // any bytes into the front of the buffer, any length
        FillWithoutNul,  // the whole buffer of non-NUL bytes, its length as the answer
        kMaxValue = FillWithoutNul,
    };

    // A text of up to maxLength bytes, any but CR.
    std::string Text(std::size_t maxLength);

    // The buffer protocol of the drive list and the directories, for a payload that ends with
    // the NUL that the length does not count.
    std::uint32_t BufferAnswer(std::string_view payload, std::uint32_t bufferLength, char* buffer);

    // The protocol of the name queries.
    bool NameAnswer(const std::string& name, char* buffer, std::uint32_t& size);

    FuzzedDataProvider& data_;
    std::vector<std::string> roots_;
    std::map<std::string, std::uint32_t, std::less<>> rootTypes_;  // a drive_type code each
    std::uint32_t rootGrowth_ = 0;  // roots added on every drive-list call
    std::uint32_t textGrowth_ = 0;  // bytes added to a directory or name on every call of it
    std::uint64_t grownRoots_ = 0;
    std::string tempPath_;
    std::string systemDirectory_;
    std::string windowsDirectory_;
    std::string computerName_;
    std::string userName_;
    std::uint64_t delivered_ = 0;
};

}  // namespace keyloom::fuzzing
