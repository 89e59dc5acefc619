#include "tests/support/fake_platform.h"

#include <cstring>

namespace keyloom::testing {
namespace {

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

void FakePlatform::Record(std::string_view name, std::string_view arguments) {
    calls.push_back(std::string(name) + "(" + std::string(arguments) + ")");
}

std::uint32_t FakePlatform::GetLogicalDriveStringsA(std::uint32_t bufferLength, char* buffer) {
    Record("GetLogicalDriveStringsA", std::to_string(bufferLength));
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
    Record("GetDriveTypeA", root);
    const auto found = driveTypes.find(root);
    return found == driveTypes.end() ? drive_type::kNoRootDir : found->second;
}

bool FakePlatform::GetDiskFreeSpaceExA(std::string_view root, std::uint64_t& freeBytesAvailable,
                                       std::uint64_t& totalBytes, std::uint64_t& totalFreeBytes) {
    Record("GetDiskFreeSpaceExA", root);
    const auto found = diskSpace.find(root);
    if (found == diskSpace.end()) {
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
    Record("GetVolumeInformationA", root);
    const auto found = volumeSerials.find(root);
    if (found == volumeSerials.end()) {
        return false;
    }
    serialNumber = found->second;
    maximumComponentLength = 255;
    fileSystemFlags = 0;
    return true;
}

void FakePlatform::GlobalMemoryStatusEx(MemoryStatus& status) {
    Record("GlobalMemoryStatusEx");
    status = memory;
}

void FakePlatform::GetSystemInfo(SystemInfoRecord& info) {
    Record("GetSystemInfo");
    info = systemInfo;
}

bool FakePlatform::GetVersionExA(OsVersionInfo& info) {
    Record("GetVersionExA");
    if (!version) {
        return false;
    }
    info = *version;
    return true;
}

int FakePlatform::GetKeyboardType(int typeFlag) {
    Record("GetKeyboardType", std::to_string(typeFlag));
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
    Record("GetTempPathA", std::to_string(bufferLength));
    return WritePath(tempPath, buffer, bufferLength);
}

std::uint32_t FakePlatform::GetSystemDirectoryA(char* buffer, std::uint32_t bufferLength) {
    Record("GetSystemDirectoryA", std::to_string(bufferLength));
    return WritePath(systemDirectory, buffer, bufferLength);
}

std::uint32_t FakePlatform::GetWindowsDirectoryA(char* buffer, std::uint32_t bufferLength) {
    Record("GetWindowsDirectoryA", std::to_string(bufferLength));
    return WritePath(windowsDirectory, buffer, bufferLength);
}

bool FakePlatform::GetComputerNameA(char* buffer, std::uint32_t& size) {
    Record("GetComputerNameA", std::to_string(size));
    return WriteName(computerName, buffer, size);
}

bool FakePlatform::GetUserNameA(char* buffer, std::uint32_t& size) {
    Record("GetUserNameA", std::to_string(size));
    return WriteName(userName, buffer, size);
}

std::int64_t FakePlatform::DiskSpaceFree() {
    Record("DiskSpaceFree");
    if (!currentDirectory || currentDirectory->empty()) {
        return 0;
    }
    const auto found = freeSpaceByDrive.find(currentDirectory->front());
    return found == freeSpaceByDrive.end() ? 0 : found->second;
}

bool FakePlatform::CurrentDirectory(std::string& path) {
    Record("CurrentDirectory");
    if (!currentDirectory) {
        return false;
    }
    path = *currentDirectory;
    return true;
}

bool FakePlatform::ChangeDrive(std::string_view drive) {
    Record("ChangeDrive", drive);
    if (drive.empty() || unreachableDrives.contains(drive.front())) {
        return false;
    }
    currentDirectory = std::string(1, drive.front()) + ":\\";
    return true;
}

bool FakePlatform::ChangeDirectory(std::string_view path) {
    Record("ChangeDirectory", path);
    if (unreachablePaths.contains(path)) {
        return false;
    }
    currentDirectory = std::string(path);
    return true;
}

bool FakePlatform::ListVolumeLabel(std::string_view root, std::uint32_t attributes,
                                   std::string& label) {
    Record("ListVolumeLabel", std::string(root) + "," + std::to_string(attributes));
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
    return character < 256 ? static_cast<int>(character) : 63;
}

float FakePlatform::SecondsSinceMidnight() {
    Record("SecondsSinceMidnight");
    return secondsSinceMidnight;
}

}  // namespace keyloom::testing
