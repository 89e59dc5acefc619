#include "tests/support/fake_platform.h"

#include <cstring>

namespace keyloom::testing {
namespace {

using Failure = FakePlatform::Failure;

// What a failing call leaves in the outputs that its contract does not keep.
constexpr char kJunk = '#';
constexpr std::uint32_t kJunkNumber = 0xDEADBEEF;

void WriteJunk(char* buffer, std::uint32_t bufferLength) {
    if (buffer != nullptr) {
        std::memset(buffer, kJunk, bufferLength);
    }
}

// A text query under a failure: 0 with a buffer of junk, or first the room it needs and then 0.
std::uint32_t FailText(Failure failure, char* buffer, std::uint32_t bufferLength) {
    if (failure == Failure::DoesNotFit && bufferLength < FakePlatform::kRoomNeeded) {
        return FakePlatform::kRoomNeeded;
    }
    WriteJunk(buffer, bufferLength);
    return 0;
}

// A name query under a failure: false with the size as it was and a buffer of junk, or first
// false with the size it needs.
bool FailName(Failure failure, char* buffer, std::uint32_t& size) {
    if (failure == Failure::DoesNotFit && size < FakePlatform::kRoomNeeded) {
        size = FakePlatform::kRoomNeeded;
        return false;
    }
    WriteJunk(buffer, size);
    return false;
}

// The protocol of the Win32 path queries: the text and a NUL when they fit, else the size
// needed with the NUL and the buffer untouched.
std::uint32_t WritePath(const std::optional<std::string>& path, char* buffer,
                        std::uint32_t bufferLength) {
    if (!path) {
        return 0;
    }
    const auto needed = static_cast<std::uint32_t>(path->size() + 1);
    if (needed > bufferLength) {
        return needed;
    }
    std::memcpy(buffer, path->c_str(), needed);
    return needed - 1;
}

// The protocol of GetComputerNameA and GetUserNameA.
bool WriteName(const std::optional<std::string>& name, char* buffer, std::uint32_t& size) {
    if (!name) {
        return false;
    }
    const auto needed = static_cast<std::uint32_t>(name->size() + 1);
    if (needed > size) {
        size = needed;
        return false;
    }
    std::memcpy(buffer, name->c_str(), needed);
    size = needed - 1;
    return true;
}

}  // namespace

std::optional<Failure> FakePlatform::Record(std::string_view name, std::string_view arguments) {
    calls.push_back(std::string(name) + "(" + std::string(arguments) + ")");
    const auto failure = failures.find(name);
    return failure == failures.end() ? std::nullopt : std::optional(failure->second);
}

// The tables hold no walk of their own to begin: the call is only recorded.
void FakePlatform::BeginReport() {
    calls.push_back("BeginReport()");
}

std::uint32_t FakePlatform::GetLogicalDriveStringsA(std::uint32_t bufferLength, char* buffer) {
    if (const auto failure = Record("GetLogicalDriveStringsA", std::to_string(bufferLength))) {
        return FailText(*failure, buffer, bufferLength);
    }
    if (failDriveList) {
        return 0;
    }
    std::string list;
    for (const auto& root : driveRoots) {
        list += root;
        list += '\0';
    }
    const auto needed = static_cast<std::uint32_t>(list.size() + 1);
    if (needed > bufferLength) {
        return needed;
    }
    std::memcpy(buffer, list.c_str(), needed);
    return needed - 1;
}

std::uint32_t FakePlatform::GetDriveTypeA(std::string_view root) {
    if (Record("GetDriveTypeA", root)) {
        return drive_type::kUnknown;
    }
    const auto found = driveTypes.find(root);
    return found == driveTypes.end() ? drive_type::kNoRootDir : found->second;
}

bool FakePlatform::GetDiskFreeSpaceExA(std::string_view root, std::uint64_t& freeBytesAvailable,
                                       std::uint64_t& totalBytes, std::uint64_t& totalFreeBytes) {
    const auto failure = Record("GetDiskFreeSpaceExA", root);
    const auto found = diskSpace.find(root);
    if (failure || found == diskSpace.end()) {
        if (failure) {
            freeBytesAvailable = totalBytes = totalFreeBytes = kJunkNumber;
        }
        return false;
    }
    freeBytesAvailable = found->second.freeBytesAvailable;
    totalBytes = found->second.totalBytes;
    totalFreeBytes = found->second.totalFreeBytes;
    return true;
}

bool FakePlatform::GetVolumeInformationA(std::string_view root, std::uint32_t& serialNumber,
                                         std::uint32_t& maximumComponentLength,
                                         std::uint32_t& fileSystemFlags) {
    const auto failure = Record("GetVolumeInformationA", root);
    const auto found = volumeSerials.find(root);
    if (failure || found == volumeSerials.end()) {
        if (failure) {
            serialNumber = maximumComponentLength = fileSystemFlags = kJunkNumber;
        }
        return false;
    }
    serialNumber = found->second;
    maximumComponentLength = 255;
    fileSystemFlags = 0;
    return true;
}

void FakePlatform::GlobalMemoryStatusEx(MemoryStatus& status) {
    status = Record("GlobalMemoryStatusEx") ? MemoryStatus{} : memory;
}

void FakePlatform::GetSystemInfo(SystemInfoRecord& info) {
    info = Record("GetSystemInfo") ? SystemInfoRecord{} : systemInfo;
}

bool FakePlatform::GetVersionExA(OsVersionInfo& info) {
    const auto failure = Record("GetVersionExA");
    if (failure || !version) {
        if (failure) {
            info = {.majorVersion = kJunkNumber,
                    .minorVersion = kJunkNumber,
                    .buildNumber = kJunkNumber,
                    .platformId = platform_id::kWin32Nt,
                    .systemName = std::string(8, kJunk)};
        }
        return false;
    }
    info = *version;
    return true;
}

int FakePlatform::GetKeyboardType(int typeFlag) {
    if (Record("GetKeyboardType", std::to_string(typeFlag))) {
        return 0;
    }
    switch (typeFlag) {
        case 0:
            return keyboardType;
        case 2:
            return functionKeys;
        default:
            return 0;
    }
}

std::uint32_t FakePlatform::GetTempPathA(std::uint32_t bufferLength, char* buffer) {
    if (const auto failure = Record("GetTempPathA", std::to_string(bufferLength))) {
        return FailText(*failure, buffer, bufferLength);
    }
    return WritePath(tempPath, buffer, bufferLength);
}

std::uint32_t FakePlatform::GetSystemDirectoryA(char* buffer, std::uint32_t bufferLength) {
    if (const auto failure = Record("GetSystemDirectoryA", std::to_string(bufferLength))) {
        return FailText(*failure, buffer, bufferLength);
    }
    return WritePath(systemDirectory, buffer, bufferLength);
}

std::uint32_t FakePlatform::GetWindowsDirectoryA(char* buffer, std::uint32_t bufferLength) {
    if (const auto failure = Record("GetWindowsDirectoryA", std::to_string(bufferLength))) {
        return FailText(*failure, buffer, bufferLength);
    }
    return WritePath(windowsDirectory, buffer, bufferLength);
}

bool FakePlatform::GetComputerNameA(char* buffer, std::uint32_t& size) {
    if (const auto failure = Record("GetComputerNameA", std::to_string(size))) {
        return FailName(*failure, buffer, size);
    }
    return WriteName(computerName, buffer, size);
}

bool FakePlatform::GetUserNameA(char* buffer, std::uint32_t& size) {
    if (const auto failure = Record("GetUserNameA", std::to_string(size))) {
        return FailName(*failure, buffer, size);
    }
    return WriteName(userName, buffer, size);
}

std::int64_t FakePlatform::DiskSpaceFree() {
    if (Record("DiskSpaceFree") || !currentDirectory || currentDirectory->empty()) {
        return 0;
    }
    const auto found = freeSpaceByDrive.find(currentDirectory->front());
    return found == freeSpaceByDrive.end() ? 0 : found->second;
}

bool FakePlatform::CurrentDirectory(std::string& path) {
    if (Record("CurrentDirectory")) {
        path = std::string(8, kJunk);
        return false;
    }
    if (!currentDirectory) {
        return false;
    }
    path = *currentDirectory;
    return true;
}

bool FakePlatform::ChangeDrive(std::string_view drive) {
    if (Record("ChangeDrive", drive) || drive.empty() ||
        unreachableDrives.contains(drive.front())) {
        return false;
    }
    currentDirectory = std::string(1, drive.front()) + ":\\";
    return true;
}

bool FakePlatform::ChangeDirectory(std::string_view path) {
    if (Record("ChangeDirectory", path) || unreachablePaths.contains(path)) {
        return false;
    }
    currentDirectory = std::string(path);
    return true;
}

bool FakePlatform::ListVolumeLabel(std::string_view root, std::uint32_t attributes,
                                   std::string& label) {
    if (Record("ListVolumeLabel", std::string(root) + "," + std::to_string(attributes))) {
        label = std::string(8, kJunk);
        return false;
    }
    const auto found = volumeLabels.find(root);
    if (found == volumeLabels.end()) {
        return false;
    }
    label = found->second;
    return true;
}

int FakePlatform::AnsiCode(char32_t character) {
    const auto found = ansiCodes.find(character);
    if (found != ansiCodes.end()) {
        return found->second;
    }
    return FailingPlatform::AnsiCode(character);
}

float FakePlatform::SecondsSinceMidnight() {
    Record("SecondsSinceMidnight");
    return secondsSinceMidnight;
}

}  // namespace keyloom::testing
