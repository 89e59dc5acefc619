#include "fuzz/fuzz_platform.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace keyloom::fuzzing {
namespace {

// Enough drives to count past the 16-bit drive counters, few enough to build a report quickly.
constexpr std::uint32_t kMostRepeats = 33'000;
constexpr std::uint8_t kManyDrives = 0xD5;
constexpr std::size_t kMostRoots = 6;
constexpr std::size_t kLongestText = 300;

}  // namespace

FuzzPlatform::FuzzPlatform(FuzzedDataProvider& data) : data_(data) {
    const auto rootCount = data_.ConsumeIntegralInRange<std::size_t>(0, kMostRoots);
    for (std::size_t i = 0; i < rootCount; ++i) {
        const std::string root = Text(64);
        rootTypes_[root] = data_.ConsumeIntegralInRange<std::uint32_t>(0, 8);
        // Tens of thousands of drives make a slow report, so the fuzzer asks for them by name.
        const std::uint32_t repeats =
            data_.ConsumeIntegral<std::uint8_t>() == kManyDrives
                ? data_.ConsumeIntegralInRange<std::uint32_t>(1, kMostRepeats)
                : 1;
        for (std::uint32_t r = 0; r < repeats && roots_.size() < kMostRepeats; ++r) {
            roots_.push_back(root);
        }
    }
    rootGrowth_ = data_.ConsumeIntegralInRange<std::uint32_t>(0, 2);
    textGrowth_ = data_.ConsumeIntegralInRange<std::uint32_t>(0, 2);
    tempPath_ = Text(kLongestText);
    systemDirectory_ = Text(kLongestText);
    windowsDirectory_ = Text(kLongestText);
    computerName_ = Text(kLongestText);
    userName_ = Text(kLongestText);
}

std::string FuzzPlatform::Text(std::size_t maxLength) {
    std::string text = data_.ConsumeRandomLengthString(maxLength);
    std::erase(text, '\r');
    delivered_ += text.size();
    return text;
}

std::uint32_t FuzzPlatform::BufferAnswer(std::string_view payload, std::uint32_t bufferLength,
                                         char* buffer) {
    switch (data_.ConsumeEnum<Answer>()) {
        case Answer::Truthful:
            if (payload.size() > std::numeric_limits<std::uint32_t>::max()) {
                return 0;
            }
            if (payload.size() > bufferLength) {
                return static_cast<std::uint32_t>(payload.size());
            }
            std::memcpy(buffer, payload.data(), payload.size());
            delivered_ += payload.size();
            return static_cast<std::uint32_t>(payload.size() - 1);
        case Answer::Fail:
            return 0;
        case Answer::Claim:
            return data_.ConsumeIntegral<std::uint32_t>();
        case Answer::ClaimMore:
            return bufferLength + data_.ConsumeIntegralInRange<std::uint32_t>(1, 64);
        case Answer::Scribble: {
            const auto count = data_.ConsumeIntegralInRange<std::uint32_t>(0, bufferLength);
            std::string bytes = data_.ConsumeBytesAsString(count);
            std::replace(bytes.begin(), bytes.end(), '\r', 'R');
            std::memcpy(buffer, bytes.data(), bytes.size());
            delivered_ += bytes.size();
            return data_.ConsumeIntegral<std::uint32_t>();
        }
        case Answer::FillWithoutNul:
            std::memset(buffer, 'F', bufferLength);
            delivered_ += bufferLength;
            return data_.ConsumeBool() ? bufferLength : bufferLength - 1;
    }
    return 0;
}

bool FuzzPlatform::NameAnswer(const std::string& name, char* buffer, std::uint32_t& size) {
    switch (data_.ConsumeEnum<Answer>()) {
        case Answer::Truthful:
            if (name.size() >= size) {
                size = static_cast<std::uint32_t>(name.size() + 1);
                return false;
            }
            std::memcpy(buffer, name.c_str(), name.size() + 1);
            delivered_ += name.size() + 1;
            size = static_cast<std::uint32_t>(name.size());
            return true;
        case Answer::Fail:
            return false;
        case Answer::Claim:
            size = data_.ConsumeIntegral<std::uint32_t>();
            return false;
        case Answer::ClaimMore:
            size += data_.ConsumeIntegralInRange<std::uint32_t>(1, 64);
            return false;
        case Answer::Scribble: {
            const auto count = data_.ConsumeIntegralInRange<std::uint32_t>(0, size);
            std::string bytes = data_.ConsumeBytesAsString(count);
            std::replace(bytes.begin(), bytes.end(), '\r', 'R');
            std::memcpy(buffer, bytes.data(), bytes.size());
            delivered_ += bytes.size();
            size = data_.ConsumeIntegral<std::uint32_t>();
            return data_.ConsumeBool();
        }
        case Answer::FillWithoutNul:
            std::memset(buffer, 'F', size);
            delivered_ += size;
            return true;
    }
    return false;
}

std::uint32_t FuzzPlatform::GetLogicalDriveStringsA(std::uint32_t bufferLength, char* buffer) {
    for (std::uint32_t i = 0; i < rootGrowth_; ++i) {
        roots_.push_back("/grown/" + std::to_string(grownRoots_++));
    }
    std::string list;
    for (const std::string& root : roots_) {
        list += root;
        list += '\0';
    }
    list += '\0';
    return BufferAnswer(list, bufferLength, buffer);
}

std::uint32_t FuzzPlatform::GetDriveTypeA(std::string_view root) {
    if (data_.ConsumeEnum<Answer>() != Answer::Truthful) {
        return data_.ConsumeIntegralInRange<std::uint32_t>(0, 8);
    }
    const auto found = rootTypes_.find(root);
    return found == rootTypes_.end() ? drive_type::kNoRootDir : found->second;
}

bool FuzzPlatform::GetDiskFreeSpaceExA(std::string_view, std::uint64_t& freeBytesAvailable,
                                       std::uint64_t& totalBytes, std::uint64_t& totalFreeBytes) {
    if (!data_.ConsumeBool()) {
        return false;
    }
    freeBytesAvailable = data_.ConsumeIntegral<std::uint64_t>();
    totalBytes = data_.ConsumeIntegral<std::uint64_t>();
    totalFreeBytes = data_.ConsumeIntegral<std::uint64_t>();
    return true;
}

bool FuzzPlatform::GetVolumeInformationA(std::string_view, std::uint32_t& serialNumber,
                                         std::uint32_t& maximumComponentLength,
                                         std::uint32_t& fileSystemFlags) {
    if (!data_.ConsumeBool()) {
        return false;
    }
    serialNumber = data_.ConsumeIntegral<std::uint32_t>();
    maximumComponentLength = data_.ConsumeIntegral<std::uint32_t>();
    fileSystemFlags = data_.ConsumeIntegral<std::uint32_t>();
    return true;
}

void FuzzPlatform::GlobalMemoryStatusEx(MemoryStatus& status) {
    status.memoryLoad = data_.ConsumeIntegral<std::uint32_t>();
    status.totalPhys = data_.ConsumeIntegral<std::uint64_t>();
    status.availPhys = data_.ConsumeIntegral<std::uint64_t>();
}

void FuzzPlatform::GetSystemInfo(SystemInfoRecord& info) {
    info.activeProcessorMask = data_.ConsumeIntegral<std::uint64_t>();
    info.numberOfProcessors = data_.ConsumeIntegral<std::uint32_t>();
    static constexpr std::uint32_t kTypes[] = {0,
                                               processor_type::kIntel386,
                                               processor_type::kIntel486,
                                               processor_type::kIntelPentium,
                                               processor_type::kIntelIa64,
                                               processor_type::kAmdX8664};
    info.processorType = data_.ConsumeBool() ? data_.ConsumeIntegral<std::uint32_t>()
                                             : data_.PickValueInArray(kTypes);
}

bool FuzzPlatform::GetVersionExA(OsVersionInfo& info) {
    if (!data_.ConsumeBool()) {
        return false;
    }
    info.majorVersion = data_.ConsumeIntegral<std::uint32_t>();
    info.minorVersion = data_.ConsumeIntegral<std::uint32_t>();
    info.buildNumber = data_.ConsumeIntegral<std::uint32_t>();
    static constexpr std::uint32_t kPlatforms[] = {platform_id::kWin32s, platform_id::kWin32Windows,
                                                   platform_id::kWin32Nt, platform_id::kPosix, 7};
    info.platformId = data_.PickValueInArray(kPlatforms);
    info.systemName = Text(kLongestText);
    return true;
}

int FuzzPlatform::GetKeyboardType(int) {
    return data_.ConsumeIntegral<int>();
}

std::uint32_t FuzzPlatform::GetTempPathA(std::uint32_t bufferLength, char* buffer) {
    tempPath_.append(textGrowth_, 'g');
    return BufferAnswer(std::string_view(tempPath_.c_str(), tempPath_.size() + 1), bufferLength,
                        buffer);
}

std::uint32_t FuzzPlatform::GetSystemDirectoryA(char* buffer, std::uint32_t bufferLength) {
    systemDirectory_.append(textGrowth_, 'g');
    return BufferAnswer(std::string_view(systemDirectory_.c_str(), systemDirectory_.size() + 1),
                        bufferLength, buffer);
}

std::uint32_t FuzzPlatform::GetWindowsDirectoryA(char* buffer, std::uint32_t bufferLength) {
    windowsDirectory_.append(textGrowth_, 'g');
    return BufferAnswer(std::string_view(windowsDirectory_.c_str(), windowsDirectory_.size() + 1),
                        bufferLength, buffer);
}

bool FuzzPlatform::GetComputerNameA(char* buffer, std::uint32_t& size) {
    computerName_.append(textGrowth_, 'g');
    return NameAnswer(computerName_, buffer, size);
}

bool FuzzPlatform::GetUserNameA(char* buffer, std::uint32_t& size) {
    userName_.append(textGrowth_, 'g');
    return NameAnswer(userName_, buffer, size);
}

std::int64_t FuzzPlatform::DiskSpaceFree() {
    return data_.ConsumeIntegral<std::int64_t>();
}

bool FuzzPlatform::CurrentDirectory(std::string& path) {
    if (!data_.ConsumeBool()) {
        return false;
    }
    path = Text(kLongestText);
    return true;
}

bool FuzzPlatform::ChangeDrive(std::string_view) {
    return data_.ConsumeBool();
}

bool FuzzPlatform::ChangeDirectory(std::string_view) {
    return data_.ConsumeBool();
}

bool FuzzPlatform::ListVolumeLabel(std::string_view, std::uint32_t, std::string& label) {
    if (!data_.ConsumeBool()) {
        return false;
    }
    label = Text(kLongestText);
    return true;
}

int FuzzPlatform::AnsiCode(char32_t) {
    return data_.ConsumeIntegral<int>();
}

float FuzzPlatform::SecondsSinceMidnight() {
    return std::bit_cast<float>(data_.ConsumeIntegral<std::uint32_t>());
}

}  // namespace keyloom::fuzzing
