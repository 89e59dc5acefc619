#include "sysinfo/system.h"

#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "sysinfo/drive_list.h"

namespace keyloom {
namespace {

// The size of the text buffers handed to the directory and name queries.
constexpr std::uint32_t kTextBufferLength = 50;

std::string_view RightTrim(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Linux mount points end in "/", Windows paths in "\": either is a separator already there.
bool EndsWithSeparator(std::string_view path) {
    return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

// A volume larger than the signed range (a file system that reports nonsense) reads as the
// largest count, never as a negative one.
std::int64_t ByteCount(std::uint64_t bytes) {
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(bytes > kLargest ? kLargest : bytes);
}

// Bytes to kilobytes, rounded to the nearest, a half going to the even one. Integer arithmetic
// keeps this exact for every 64-bit count.
std::int64_t Kilobytes(std::uint64_t bytes) {
    std::uint64_t quotient = bytes / 1024;
    const std::uint64_t remainder = bytes % 1024;
    if (remainder > 512 || (remainder == 512 && quotient % 2 == 1)) {
        ++quotient;
    }
    return static_cast<std::int64_t>(quotient);
}

// One more drive of a kind. A counter holds at most 32767 drives: it stops there, as a count of
// drives can never be negative.
void CountDrive(std::int16_t& counter) {
    if (counter < std::numeric_limits<std::int16_t>::max()) {
        ++counter;
    }
}

}  // namespace

void System::DriveInfo(std::string_view strRoot, std::int64_t& lngTotalSpace,
                       std::int64_t& lngFreeSpace) {
    std::uint64_t freeBytesAvailable = 0;
    std::uint64_t totalBytes = 0;
    std::uint64_t totalFreeBytes = 0;
    // Free space is what this user may still write, as the free clusters of the Win32 call
    // count it: blocks kept back for the system or beyond a quota are not free to the user.
    if (platform_.GetDiskFreeSpaceExA(strRoot, freeBytesAvailable, totalBytes, totalFreeBytes)) {
        lngTotalSpace = ByteCount(totalBytes);
        lngFreeSpace = ByteCount(freeBytesAvailable);
    } else {
        lngTotalSpace = 0;
        lngFreeSpace = 0;
    }
}

void System::Drives(std::int16_t& intRemovable, std::int16_t& intNotRemovable, std::int16_t& intCD,
                    std::int16_t& intRAM, std::int16_t& intNetwork) {
    for (const auto& root : DriveRoots(platform_)) {
        const auto type = DriveType(root);
        if (type == "Removable drive") {
            CountDrive(intRemovable);
        } else if (type == "Fixed drive") {
            CountDrive(intNotRemovable);
        } else if (type == "CD-ROM drive") {
            CountDrive(intCD);
        } else if (type == "RAM-disk") {
            CountDrive(intRAM);
        } else if (type == "Network drive") {
            CountDrive(intNetwork);
        }
    }
}

std::string System::DriveType(std::string_view strRoot) {
    switch (platform_.GetDriveTypeA(strRoot)) {
        case drive_type::kRemovable:
            return "Removable drive";
        case drive_type::kFixed:
            return "Fixed drive";
        case drive_type::kRemote:
            return "Network drive";
        case drive_type::kCdRom:
            return "CD-ROM drive";
        case drive_type::kRamDisk:
            return "RAM-disk";
        default:
            return "";
    }
}

std::int64_t System::FastDiskSpace(std::string_view strRoot) {
    std::string remembered;
    if (!platform_.CurrentDirectory(remembered)) {
        return 0;
    }
    const bool changed = platform_.ChangeDrive(strRoot);
    const std::int64_t freeSpace = changed ? platform_.DiskSpaceFree() : 0;
    // Both steps of the restore run even when the first fails, so as much as possible of
    // the caller's state comes back.
    const bool driveRestored = platform_.ChangeDrive(remembered);
    const bool directoryRestored = platform_.ChangeDirectory(remembered);
    return changed && driveRestored && directoryRestored ? freeSpace : 0;
}

void System::FreeMemory(std::uint8_t& btePercentUsed, std::int64_t& lngTotalRam,
                        std::int64_t& lngFreeRam) {
    MemoryStatus status;
    platform_.GlobalMemoryStatusEx(status);
    // An answer that contradicts itself, more memory free than there is or more than all of it
    // in use, is no answer: wine's to a 32-bit program has been both at once, and no one of its
    // figures can be told right from the others. It is taken as a call that failed, with the
    // neutral 0 for all three, so that the report never shows a share of memory above 100 %.
    if (status.availPhys > status.totalPhys || status.memoryLoad > 100) {
        status = MemoryStatus{};
    }
    btePercentUsed = static_cast<std::uint8_t>(status.memoryLoad);
    lngTotalRam = Kilobytes(status.totalPhys);
    lngFreeRam = Kilobytes(status.availPhys);
}

std::uint8_t System::FunctionKeys() {
    return static_cast<std::uint8_t>(platform_.GetKeyboardType(2));
}

std::string System::KeyboardType() {
    static constexpr std::array<const char*, 7> kNames = {
        "IBM PC/XT or compatible (83 key)",
        "Olivetti \"ico\" (102 key)",
        "IBM PC/AT or compatible (84 key)",
        "IBM enhanced (101 or 102 key)",
        "Nokia 1050 or compatible",
        "Nokia 9140 or compatible",
        "Japanese",
    };
    const int code = platform_.GetKeyboardType(0);
    if (code < 1 || code > static_cast<int>(kNames.size())) {
        return "";
    }
    return kNames[static_cast<std::size_t>(code - 1)];
}

void System::SystemInfo(std::string& strProcessor, std::int32_t& lngNumOfProcessors,
                        std::uint64_t& lngActiveProcessor) {
    SystemInfoRecord info;
    platform_.GetSystemInfo(info);
    lngActiveProcessor = info.activeProcessorMask;
    lngNumOfProcessors = static_cast<std::int32_t>(info.numberOfProcessors);
    switch (info.processorType) {
        case processor_type::kIntel386:
            strProcessor = "80386";
            break;
        case processor_type::kIntel486:
            strProcessor = "80486";
            break;
        case processor_type::kIntelPentium:
            strProcessor = "Intel Pentium";
            break;
        default:
            break;
    }
}

namespace {

// Asks a directory query with a 50-character buffer of blanks and, when the path is longer,
// again with the size it reported, so the true path comes back. The buffer comes back
// right-trimmed; nothing on failure, for a path longer than kLongestText, or for one that
// still does not fit after kMostTextQuestions questions.
template <typename Query>
std::optional<std::string> AskDirectory(Query query) {
    std::uint32_t length = kTextBufferLength;
    std::string buffer(length, ' ');
    std::uint32_t result = query(buffer.data(), length);
    for (int asked = 1; result > length; ++asked) {
        if (asked == System::kMostTextQuestions || result > System::kLongestText) {
            return std::nullopt;
        }
        length = result;
        buffer.assign(length, ' ');
        result = query(buffer.data(), length);
    }
    if (result < 1) {
        return std::nullopt;
    }
    return std::string(RightTrim(buffer));
}

// The same for the name queries, whose sign of a short buffer is a failure with the size needed.
template <typename Query>
std::optional<std::string> AskName(Query query) {
    std::string buffer(kTextBufferLength, ' ');
    std::uint32_t size = kTextBufferLength;
    bool succeeded = query(buffer.data(), size);
    for (int asked = 1; !succeeded && size > buffer.size(); ++asked) {
        if (asked == System::kMostTextQuestions || size > System::kLongestText) {
            return std::nullopt;
        }
        buffer.assign(size, ' ');
        size = static_cast<std::uint32_t>(buffer.size());
        succeeded = query(buffer.data(), size);
    }
    if (!succeeded) {
        return std::nullopt;
    }
    return std::string(RightTrim(buffer));
}

}  // namespace

std::string System::TempDir() {
    return DirectoryText(AskDirectory([this](char* buffer, std::uint32_t length) {
        return platform_.GetTempPathA(length, buffer);
    }));
}

std::string System::SystemDir() {
    return DirectoryText(AskDirectory([this](char* buffer, std::uint32_t length) {
        return platform_.GetSystemDirectoryA(buffer, length);
    }));
}

std::string System::WinDir() {
    return DirectoryText(AskDirectory([this](char* buffer, std::uint32_t length) {
        return platform_.GetWindowsDirectoryA(buffer, length);
    }));
}

std::string System::ComputerName() {
    const auto name = AskName([this](char* buffer, std::uint32_t& size) {
        return platform_.GetComputerNameA(buffer, size);
    });
    return name ? CutAtNull(*name) : "";
}

std::string System::UserName() {
    const auto name = AskName(
        [this](char* buffer, std::uint32_t& size) { return platform_.GetUserNameA(buffer, size); });
    return name ? CutAtNull(*name) : "";
}

std::string System::SerialNumber(std::string_view strRoot) {
    std::uint32_t serialNumber = 0;
    std::uint32_t maximumComponentLength = 0;
    std::uint32_t fileSystemFlags = 0;
    if (!platform_.GetVolumeInformationA(strRoot, serialNumber, maximumComponentLength,
                                         fileSystemFlags)) {
        return "0000-0000";
    }
    // Eight upper-case hexadecimal digits, the high half first, written by hand: the C library's
    // formatted printing would bring its floating-point and locale code into the program.
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text = "0000-0000";
    for (std::size_t digit = 0; digit < 8; ++digit) {
        const std::uint32_t value = (serialNumber >> (28 - 4 * digit)) & 0xFu;
        text[digit < 4 ? digit : digit + 1] = kDigits[value];
    }
    return text;
}

std::string System::VolumeLabel(std::string_view strRoot) {
    std::string listing;
    if (!platform_.ListVolumeLabel(strRoot, kVolumeAttribute, listing)) {
        return "";
    }
    std::string label = CutAtNull(listing);
    return label.empty() ? "NoName" : label;
}

void System::WinVer(std::int16_t& intMajor, std::int16_t& intMinor, std::string& strPlatform) {
    OsVersionInfo info;
    if (!platform_.GetVersionExA(info)) {
        intMajor = 0;
        intMinor = 0;
        strPlatform.clear();
        return;
    }
    intMajor = static_cast<std::int16_t>(info.majorVersion);
    intMinor = static_cast<std::int16_t>(info.minorVersion);
    switch (info.platformId) {
        case platform_id::kWin32s:
            strPlatform = "Windows " + std::to_string(intMajor) + "." + std::to_string(intMinor);
            break;
        case platform_id::kWin32Windows:
            strPlatform = "Windows 95";
            break;
        case platform_id::kWin32Nt:
            strPlatform = "Windows NT";
            break;
        case platform_id::kPosix:
            strPlatform = CutAtNull(info.systemName);
            break;
        default:
            break;
    }
}

std::string System::DirectoryText(const std::optional<std::string>& buffer) {
    if (!buffer) {
        return "";
    }
    std::string path = CutAtNull(*buffer);
    if (!EndsWithSeparator(path)) {
        path += '\\';
    }
    return path;
}

std::string System::CutAtNull(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

}  // namespace keyloom
