#include "platform/win32/win32_platform.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/remote_drives.h"
#include "platform/text_buffers.h"
#include "platform/time_of_day.h"
#include "platform/win32/ansi_text.h"

namespace keyloom::win32 {
namespace {

constexpr UINT kQuietDriveErrors = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;

// A question whose answer grew between asking for its size and asking for it is asked again at
// the new size, but not for ever.
constexpr int kAttempts = 8;

// Keeps Windows from asking the user, in a dialog, to put a medium in a drive that has none:
// the question fails instead, which is the answer the report wants.
class QuietDriveErrors {
  public:
    QuietDriveErrors() : previous_(::SetErrorMode(kQuietDriveErrors)) {}
    ~QuietDriveErrors() { ::SetErrorMode(previous_); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

  private:
    UINT previous_;
};

// The same for a worker thread: the process-wide mode, set and restored from several threads at
// once, could be left set or restored to another thread's value.
class QuietThreadDriveErrors {
  public:
    QuietThreadDriveErrors() { changed_ = ::SetThreadErrorMode(kQuietDriveErrors, &previous_); }
    ~QuietThreadDriveErrors() {
        if (changed_) {
            ::SetThreadErrorMode(previous_, nullptr);
        }
    }
    QuietThreadDriveErrors(const QuietThreadDriveErrors&) = delete;
    QuietThreadDriveErrors& operator=(const QuietThreadDriveErrors&) = delete;

  private:
    DWORD previous_ = 0;
    BOOL changed_ = FALSE;
};

std::uint64_t BytesOf(const ULARGE_INTEGER& value) {
    return value.QuadPart;
}

// The answer of a call that writes a text into a buffer and returns its length, or the length
// it needs when the buffer is too small, or 0 on failure.
template <typename Call>
std::optional<std::string> AnsiAnswer(Call call) {
    std::string buffer(MAX_PATH + 1, '\0');
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return std::nullopt;
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.assign(length, '\0');
    }
    return std::nullopt;
}

// The answer of a name call, which fails with tooSmall and sets the size it needs when the
// buffer is too small.
template <typename Call>
std::optional<std::string> AnsiName(Call call, DWORD tooSmall) {
    std::string buffer(MAX_PATH + 1, '\0');
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        DWORD size = static_cast<DWORD>(buffer.size());
        if (call(buffer.data(), &size)) {
            // GetComputerNameA counts the NUL in the size it returns and GetUserNameA does not.
            buffer.resize(std::strlen(buffer.c_str()));
            return buffer;
        }
        if (::GetLastError() != tooSmall) {
            return std::nullopt;
        }
        buffer.assign(std::max<std::size_t>(size, buffer.size() + 1), '\0');
    }
    return std::nullopt;
}

std::uint32_t WriteAnswer(const std::optional<std::string>& ansi, char* buffer,
                          std::uint32_t bufferLength) {
    const std::string utf8 = ansi ? Utf8FromAnsi(*ansi) : std::string();
    return utf8.empty() ? 0 : WriteText(utf8, buffer, bufferLength);
}

bool WriteNameAnswer(const std::optional<std::string>& ansi, char* buffer, std::uint32_t& size) {
    const std::string utf8 = ansi ? Utf8FromAnsi(*ansi) : std::string();
    return !utf8.empty() && WriteName(utf8, buffer, size);
}

std::optional<std::vector<std::string>> AnsiDriveRoots(const SystemCalls& calls) {
    const auto list = AnsiAnswer([&calls](char* buffer, DWORD length) {
        QuietDriveErrors quiet;
        return calls.GetLogicalDriveStringsA(length, buffer);
    });
    if (!list) {
        return std::nullopt;
    }
    std::vector<std::string> roots;
    for (std::size_t start = 0; start < list->size();) {
        const std::size_t end = std::min(list->find('\0', start), list->size());
        if (end > start) {
            roots.push_back(list->substr(start, end - start));
        }
        start = end + 1;
    }
    return roots;
}

UINT DriveTypeOf(const SystemCalls& calls, const std::string& ansiRoot) {
    QuietDriveErrors quiet;
    return calls.GetDriveTypeA(ansiRoot.c_str());
}

std::optional<RemoteVolume::Space> SpaceAt(const SystemCalls& calls, const std::string& ansiRoot) {
    ULARGE_INTEGER available{}, total{}, free{};
    if (!calls.GetDiskFreeSpaceExA(ansiRoot.c_str(), &available, &total, &free)) {
        return std::nullopt;
    }
    return RemoteVolume::Space{BytesOf(available), BytesOf(total), BytesOf(free)};
}

// The volume's serial and the rest of its identity, its label, or both in one call; what is not
// asked for stays empty.
std::optional<RemoteVolume::Identity> IdentityAt(const SystemCalls& calls,
                                                 const std::string& ansiRoot, bool withSerial,
                                                 bool withLabel) {
    char name[MAX_PATH + 1] = {};
    DWORD serial = 0, componentLength = 0, flags = 0;
    if (!calls.GetVolumeInformationA(ansiRoot.c_str(), withLabel ? name : nullptr,
                                     withLabel ? sizeof name : 0, withSerial ? &serial : nullptr,
                                     withSerial ? &componentLength : nullptr,
                                     withSerial ? &flags : nullptr, nullptr, 0)) {
        return std::nullopt;
    }
    return RemoteVolume::Identity{serial, componentLength, flags,
                                  withLabel ? Utf8FromAnsi(name) : std::string()};
}

// Runs on a worker thread, and so touches nothing but its own copies of the calls and the root.
// Every part at once: the worker is started once for all the queries of a report.
RemoteVolume AskWholeVolume(const SystemCalls& calls, const std::string& ansiRoot) {
    QuietThreadDriveErrors quiet;
    RemoteVolume volume;
    volume.space = SpaceAt(calls, ansiRoot);
    volume.identity = IdentityAt(calls, ansiRoot, true, true);
    return volume;
}

// One part of a volume that is no network drive's, asked now on the caller's thread: only
// what the query needs, as the query's own call would ask it.
RemoteVolume AskVolumePart(const SystemCalls& calls, const std::string& ansiRoot, VolumePart part) {
    QuietDriveErrors quiet;
    RemoteVolume volume;
    if (part == VolumePart::kSpace) {
        volume.space = SpaceAt(calls, ansiRoot);
    } else {
        volume.identity =
            IdentityAt(calls, ansiRoot, part == VolumePart::kSerial, part == VolumePart::kLabel);
    }
    return volume;
}

}  // namespace

Win32Platform::Win32Platform(const SystemCalls& calls)
    : calls_(calls),
      remote_([calls](const std::string& root) { return AskWholeVolume(calls, root); },
              kRemoteDriveDeadline) {}

// The one place where a network drive's query goes to the report's worker, and any other
// drive's to the system at once.
std::optional<RemoteVolume> Win32Platform::AskVolume(std::string_view root, VolumePart part) {
    const auto ansi = AnsiFromUtf8(root);
    if (!ansi) {
        return std::nullopt;
    }
    if (DriveTypeOf(calls_, *ansi) == DRIVE_REMOTE) {
        return remote_.Ask(*ansi, remoteRoots_);
    }
    return AskVolumePart(calls_, *ansi, part);
}

// A new report asks the network drives afresh when it comes to them.
void Win32Platform::BeginReport() {
    remote_.Forget();
}

std::uint32_t Win32Platform::GetLogicalDriveStringsA(std::uint32_t bufferLength, char* buffer) {
    const auto roots = AnsiDriveRoots(calls_);
    if (!roots) {
        return 0;
    }
    remoteRoots_.clear();
    std::vector<std::string> texts;
    for (const std::string& root : *roots) {
        if (DriveTypeOf(calls_, root) == DRIVE_REMOTE) {
            remoteRoots_.push_back(root);
        }
        texts.push_back(Utf8FromAnsi(root));
    }
    return WriteTextList(texts, bufferLength, buffer);
}

std::uint32_t Win32Platform::GetDriveTypeA(std::string_view root) {
    const auto ansi = AnsiFromUtf8(root);
    return ansi ? DriveTypeOf(calls_, *ansi) : drive_type::kNoRootDir;
}

bool Win32Platform::GetDiskFreeSpaceExA(std::string_view root, std::uint64_t& freeBytesAvailable,
                                        std::uint64_t& totalBytes, std::uint64_t& totalFreeBytes) {
    const auto volume = AskVolume(root, VolumePart::kSpace);
    if (!volume || !volume->space) {
        return false;
    }
    freeBytesAvailable = volume->space->freeBytesAvailable;
    totalBytes = volume->space->totalBytes;
    totalFreeBytes = volume->space->totalFreeBytes;
    return true;
}

bool Win32Platform::GetVolumeInformationA(std::string_view root, std::uint32_t& serialNumber,
                                          std::uint32_t& maximumComponentLength,
                                          std::uint32_t& fileSystemFlags) {
    const auto volume = AskVolume(root, VolumePart::kSerial);
    if (!volume || !volume->identity) {
        return false;
    }
    serialNumber = volume->identity->serialNumber;
    maximumComponentLength = volume->identity->maximumComponentLength;
    fileSystemFlags = volume->identity->fileSystemFlags;
    return true;
}

void Win32Platform::GlobalMemoryStatusEx(MemoryStatus& status) {
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    if (!calls_.GlobalMemoryStatusEx(&memory)) {
        status = {};
        return;
    }
    status.memoryLoad = memory.dwMemoryLoad;
    status.totalPhys = memory.ullTotalPhys;
    status.availPhys = memory.ullAvailPhys;
}

void Win32Platform::GetSystemInfo(SystemInfoRecord& info) {
    SYSTEM_INFO system{};
    calls_.GetSystemInfo(&system);
    info = {};
    info.activeProcessorMask = system.dwActiveProcessorMask;
    info.numberOfProcessors = system.dwNumberOfProcessors;
    info.processorType = system.dwProcessorType;
}

bool Win32Platform::GetVersionExA(OsVersionInfo& info) {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!calls_.GetVersionExA(&version)) {
        return false;
    }
    info.majorVersion = version.dwMajorVersion;
    info.minorVersion = version.dwMinorVersion;
    info.buildNumber = version.dwBuildNumber;
    info.platformId = version.dwPlatformId;
    info.systemName.clear();
    return true;
}

int Win32Platform::GetKeyboardType(int typeFlag) {
    return calls_.GetKeyboardType(typeFlag);
}

std::uint32_t Win32Platform::GetTempPathA(std::uint32_t bufferLength, char* buffer) {
    return WriteAnswer(
        AnsiAnswer([this](char* text, DWORD length) { return calls_.GetTempPathA(length, text); }),
        buffer, bufferLength);
}

std::uint32_t Win32Platform::GetSystemDirectoryA(char* buffer, std::uint32_t bufferLength) {
    return WriteAnswer(AnsiAnswer([this](char* text, DWORD length) {
                           return static_cast<DWORD>(calls_.GetSystemDirectoryA(text, length));
                       }),
                       buffer, bufferLength);
}

std::uint32_t Win32Platform::GetWindowsDirectoryA(char* buffer, std::uint32_t bufferLength) {
    return WriteAnswer(AnsiAnswer([this](char* text, DWORD length) {
                           return static_cast<DWORD>(calls_.GetWindowsDirectoryA(text, length));
                       }),
                       buffer, bufferLength);
}

bool Win32Platform::GetComputerNameA(char* buffer, std::uint32_t& size) {
    return WriteNameAnswer(
        AnsiName(
            [this](char* text, DWORD* length) { return calls_.GetComputerNameA(text, length); },
            ERROR_BUFFER_OVERFLOW),
        buffer, size);
}

bool Win32Platform::GetUserNameA(char* buffer, std::uint32_t& size) {
    return WriteNameAnswer(
        AnsiName([this](char* text, DWORD* length) { return calls_.GetUserNameA(text, length); },
                 ERROR_INSUFFICIENT_BUFFER),
        buffer, size);
}

std::int64_t Win32Platform::DiskSpaceFree() {
    ULARGE_INTEGER available{};
    QuietDriveErrors quiet;
    if (!calls_.GetDiskFreeSpaceExA(nullptr, &available, nullptr, nullptr)) {
        return 0;
    }
    return static_cast<std::int64_t>(std::min<std::uint64_t>(
        BytesOf(available), static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
}

bool Win32Platform::CurrentDirectory(std::string& path) {
    const auto ansi = AnsiAnswer(
        [this](char* text, DWORD length) { return calls_.GetCurrentDirectoryA(length, text); });
    if (!ansi) {
        return false;
    }
    std::string utf8 = Utf8FromAnsi(*ansi);
    if (utf8.empty()) {
        return false;
    }
    path = std::move(utf8);
    return true;
}

// "X:" alone is that drive's own current directory, which Windows remembers for each drive.
bool Win32Platform::ChangeDrive(std::string_view drive) {
    if (drive.empty()) {
        return false;
    }
    const char letter = drive.front();
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        return false;
    }
    const char path[] = {letter, ':', '\0'};
    QuietDriveErrors quiet;
    return calls_.SetCurrentDirectoryA(path) != FALSE;
}

bool Win32Platform::ChangeDirectory(std::string_view path) {
    const auto ansi = AnsiFromUtf8(path);
    if (!ansi || ansi->empty()) {
        return false;
    }
    QuietDriveErrors quiet;
    return calls_.SetCurrentDirectoryA(ansi->c_str()) != FALSE;
}

bool Win32Platform::ListVolumeLabel(std::string_view root, std::uint32_t attributes,
                                    std::string& label) {
    if (attributes != kVolumeAttribute) {
        return false;
    }
    const auto volume = AskVolume(root, VolumePart::kLabel);
    if (!volume || !volume->identity) {
        return false;
    }
    label = volume->identity->label;
    return true;
}

int Win32Platform::AnsiCode(char32_t character) {
    return AnsiCodeOf(character);
}

float Win32Platform::SecondsSinceMidnight() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return SecondsOfDay(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 1000.0);
}

}  // namespace keyloom::win32
