#include "platform/posix/posix_platform.h"

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/posix/drive_kind/block_devices.h"
#include "platform/posix/text_file.h"
#include "platform/posix/texts/cp1252.h"
#include "platform/posix/texts/cpu_list.h"
#include "platform/posix/texts/kernel_release.h"
#include "platform/posix/texts/keyboard_model.h"
#include "platform/posix/texts/meminfo.h"
#include "platform/posix/texts/os_release.h"
#include "platform/posix/texts/processor_type.h"
#include "platform/posix/volume/volume_serial.h"
#include "platform/posix/volume/volume_space.h"
#include "platform/text_buffers.h"
#include "platform/time_of_day.h"

namespace keyloom::posix {
namespace {

constexpr const char* kSysfs = "/sys";
constexpr const char* kMeminfo = "/proc/meminfo";
constexpr const char* kOnlineCpus = "/sys/devices/system/cpu/online";
constexpr const char* kProcStat = "/proc/stat";
constexpr const char* kOsRelease = "/etc/os-release";
constexpr const char* kVendorOsRelease = "/usr/lib/os-release";
constexpr const char* kKeyboardConfig = "/etc/default/keyboard";
// Where systemd-localed keeps the keyboard on systems without Debian's file.
constexpr const char* kXorgKeyboardConfig = "/etc/X11/xorg.conf.d/00-keyboard.conf";
constexpr const char* kConsoleConfig = "/etc/vconsole.conf";
constexpr const char* kDefaultTempDirectory = "/tmp";

// Growing scratch buffers stop here; no user record or working directory needs more.
constexpr std::size_t kMaxScratchSize = 16 * 1024 * 1024;

// A text as a path for the system calls; empty when it holds a NUL, which would cut the path
// short and name another file.
std::optional<std::string> PathOf(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(text);
}

std::optional<struct statvfs> FilesystemStats(const std::string& path) {
    struct statvfs stats {};
    if (::statvfs(path.c_str(), &stats) != 0) {
        return std::nullopt;
    }
    return stats;
}

// The temporary directory that TMPDIR names, to be looked at before it is taken; empty when
// it names none. A relative TMPDIR would name another directory after every change of directory.
std::optional<std::string> TempDirectoryOfEnvironment() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    if (fromEnvironment == nullptr || fromEnvironment[0] != '/') {
        return std::nullopt;
    }
    return fromEnvironment;
}

// The temporary directory as the query gives it, ending with a separator.
std::string TempDirectory(const std::optional<std::string>& fromEnvironment, bool isDirectory) {
    std::string path = fromEnvironment && isDirectory ? *fromEnvironment : kDefaultTempDirectory;
    if (!path.ends_with('/')) {
        path += '/';
    }
    return path;
}

bool IsDirectory(const std::optional<VolumeFacts>& facts) {
    return facts && facts->pointExamined && facts->pointIsDirectory;
}

std::optional<std::string> UserName(uid_t user) {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> scratch(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    while (true) {
        struct passwd entry {};
        struct passwd* found = nullptr;
        const int error = ::getpwuid_r(user, &entry, scratch.data(), scratch.size(), &found);
        if (error == EINTR) {
            continue;
        }
        if (error == ERANGE && scratch.size() < kMaxScratchSize) {
            scratch.resize(scratch.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr) {
            return std::nullopt;
        }
        return std::string(entry.pw_name);
    }
}

// os-release(5): /etc/os-release wins, /usr/lib/os-release stands in where it is missing.
std::optional<std::string> OsPrettyName() {
    auto text = ReadTextFile(kOsRelease);
    if (!text) {
        text = ReadTextFile(kVendorOsRelease);
    }
    return text ? PrettyNameFromOsRelease(*text) : std::nullopt;
}

std::optional<VolumeSpace> SpaceOf(const VolumeFacts& facts) {
    if (!facts.sizesKnown) {
        return std::nullopt;
    }
    return VolumeSpaceFromCounts(
        {facts.blocks, facts.freeBlocks, facts.availableBlocks, facts.fragmentSize});
}

// A text the probe found, empty when the volume has none.
std::optional<std::string> FoundText(const char* text) {
    return text[0] != '\0' ? std::optional<std::string>(text) : std::nullopt;
}

// The device a drive lives on: the node the mount names as its source where the probe found that
// one, else the number the mount table gives.
MountDevice DeviceOf(const MountEntry& drive, const VolumeFacts* facts) {
    if (facts != nullptr && facts->sourceIsBlockDevice) {
        return {facts->sourceDevice, true};
    }
    return {drive.device, false};
}

}  // namespace

PosixPlatform::PosixPlatform(std::string probeProgram, std::chrono::milliseconds deadline)
    : probes_(deadline, std::move(probeProgram)) {
    // Started at once, before anything is typed, and getting ready while the program starts.
    probes_.ProbeRunner().Start();
}

void PosixPlatform::BeginReport() {
    TakeReport(mountTable_.Drives());
}

void PosixPlatform::TakeReport(const std::vector<MountEntry>* drives) {
    reportTaken_ = true;
    probes_.BeginReport();
    driveTypes_.clear();
    std::vector<VolumeQuestion> questions;
    if (drives != nullptr) {
        questions.reserve(drives->size() + 1);
        for (const MountEntry& drive : *drives) {
            questions.push_back({drive.mountPoint, drive.source, drive.device, drive.root != "/"});
        }
    }
    // The temporary directory may lie on a share too; it is asked about with the drives.
    reportTempDirectory_ = TempDirectoryOfEnvironment();
    if (reportTempDirectory_) {
        questions.push_back({*reportTempDirectory_, "", {}});
    }
    const auto answers = probes_.Ask(questions);
    reportTempIsDirectory_ = reportTempDirectory_ && IsDirectory(answers.back());
    if (drives == nullptr) {
        drives_.reset();
        return;
    }
    // Containers bind-mount single files (/etc/hosts, /etc/resolv.conf); those are no drives. A
    // mount point that could not be examined is still listed, as Windows lists a drive that has
    // no disk in it.
    drives_.emplace(*drives, [this](const MountEntry& drive) {
        const VolumeFacts* facts = FactsOf(drive);
        return facts == nullptr || !facts->pointExamined || facts->pointIsDirectory;
    });
}

const DriveSnapshot* PosixPlatform::ReportDrives() {
    if (!reportTaken_) {
        TakeReport(mountTable_.LatestReading());
    }
    return drives_ ? &*drives_ : nullptr;
}

const MountEntry* PosixPlatform::Drive(std::string_view root) {
    const DriveSnapshot* drives = ReportDrives();
    return drives != nullptr ? drives->Find(root) : nullptr;
}

const VolumeFacts* PosixPlatform::FactsOf(const MountEntry& drive) const {
    const auto* found = probes_.Find(drive.mountPoint);
    return found != nullptr && *found ? &**found : nullptr;
}

const VolumeFacts* PosixPlatform::FactsAt(std::string_view root) {
    const MountEntry* drive = Drive(root);
    return drive != nullptr ? FactsOf(*drive) : nullptr;
}

std::uint32_t PosixPlatform::GetLogicalDriveStringsA(std::uint32_t bufferLength, char* buffer) {
    const DriveSnapshot* drives = ReportDrives();
    if (drives == nullptr) {
        return 0;
    }
    std::vector<std::string> roots;
    roots.reserve(drives->Drives().size());
    for (const auto& drive : drives->Drives()) {
        roots.push_back(drive.mountPoint);
    }
    return WriteTextList(roots, bufferLength, buffer);
}

std::uint32_t PosixPlatform::GetDriveTypeA(std::string_view root) {
    const MountEntry* drive = Drive(root);
    if (drive == nullptr) {
        return drive_type::kNoRootDir;
    }
    const auto [known, added] = driveTypes_.try_emplace(drive->mountPoint, 0);
    if (added) {
        known->second = MountedDriveType(*drive, DeviceOf(*drive, FactsOf(*drive)), kSysfs);
    }
    return known->second;
}

bool PosixPlatform::GetDiskFreeSpaceExA(std::string_view root, std::uint64_t& freeBytesAvailable,
                                        std::uint64_t& totalBytes, std::uint64_t& totalFreeBytes) {
    const VolumeFacts* facts = FactsAt(root);
    const auto space = facts != nullptr ? SpaceOf(*facts) : std::nullopt;
    if (!space) {
        return false;
    }
    freeBytesAvailable = space->freeBytesAvailable;
    totalBytes = space->totalBytes;
    totalFreeBytes = space->totalFreeBytes;
    return true;
}

bool PosixPlatform::GetVolumeInformationA(std::string_view root, std::uint32_t& serialNumber,
                                          std::uint32_t& maximumComponentLength,
                                          std::uint32_t& fileSystemFlags) {
    const VolumeFacts* facts = FactsAt(root);
    if (facts == nullptr || !facts->sizesKnown) {
        return false;
    }
    const auto uuid = FoundText(facts->uuid);
    const auto serial = uuid ? SerialFromUuid(*uuid) : std::nullopt;
    if (!serial) {
        return false;
    }
    serialNumber = *serial;
    maximumComponentLength = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(facts->nameMax, std::numeric_limits<std::uint32_t>::max()));
    fileSystemFlags = 0;
    return true;
}

void PosixPlatform::GlobalMemoryStatusEx(MemoryStatus& status) {
    const auto text = ReadTextFile(kMeminfo);
    status = text ? MemoryStatusFromMeminfo(*text) : MemoryStatus{};
}

void PosixPlatform::GetSystemInfo(SystemInfoRecord& info) {
    info = {};
    // The processors of the system, not those this process is bound to: the count and the mask
    // both come from the online set, so they agree under taskset or a cgroup's cpuset too.
    // Where sysfs cannot be read, /proc/stat lists the same processors; either way one reading
    // gives both, so that the mask never says other than the count.
    std::optional<CpuSet> online;
    if (const auto text = ReadTextFile(kOnlineCpus)) {
        online = ParseCpuList(*text);
    }
    if (!online) {
        if (const auto text = ReadTextFile(kProcStat)) {
            online = CpusOfProcStat(*text);
        }
    }
    if (online) {
        info.numberOfProcessors = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(online->count, std::numeric_limits<std::uint32_t>::max()));
        info.activeProcessorMask = online->mask;
    }
    struct utsname system {};
    if (::uname(&system) == 0) {
        info.processorType = ProcessorTypeFromMachine(system.machine);
    }
}

bool PosixPlatform::GetVersionExA(OsVersionInfo& info) {
    struct utsname system {};
    if (::uname(&system) != 0) {
        return false;
    }
    const auto kernel = ParseKernelRelease(system.release);
    if (!kernel) {
        return false;
    }
    info.majorVersion = kernel->major;
    info.minorVersion = kernel->minor;
    info.buildNumber = kernel->patch;
    info.platformId = platform_id::kPosix;
    info.systemName = OsPrettyName().value_or(system.sysname);
    return true;
}

int PosixPlatform::GetKeyboardType(int typeFlag) {
    if (typeFlag != 0 && typeFlag != 2) {
        return 0;
    }
    const KeyboardKind keyboard = ConfiguredKeyboard({.keyboard = ReadTextFile(kKeyboardConfig),
                                                      .xorg = ReadTextFile(kXorgKeyboardConfig),
                                                      .vconsole = ReadTextFile(kConsoleConfig)});
    return typeFlag == 0 ? keyboard.type : keyboard.functionKeys;
}

std::uint32_t PosixPlatform::GetTempPathA(std::uint32_t bufferLength, char* buffer) {
    // In a report, the directory as the report's probe found it; outside one, asked alone.
    const auto fromEnvironment = TempDirectoryOfEnvironment();
    bool isDirectory = false;
    if (reportTaken_ && fromEnvironment == reportTempDirectory_) {
        isDirectory = reportTempIsDirectory_;
    } else if (fromEnvironment) {
        isDirectory = IsDirectory(probes_.AskOnce({{*fromEnvironment, "", {}}}).front());
    }
    return WriteText(TempDirectory(fromEnvironment, isDirectory), buffer, bufferLength);
}

// Linux keeps no directory of system libraries or of the system's own files that programs are
// meant to find, as Windows does.
std::uint32_t PosixPlatform::GetSystemDirectoryA(char*, std::uint32_t) {
    return 0;
}

std::uint32_t PosixPlatform::GetWindowsDirectoryA(char*, std::uint32_t) {
    return 0;
}

bool PosixPlatform::GetComputerNameA(char* buffer, std::uint32_t& size) {
    char name[HOST_NAME_MAX + 1] = {};
    // One byte short of the array, so that a truncated name still ends in a NUL.
    if (::gethostname(name, sizeof name - 1) != 0) {
        return false;
    }
    return WriteName(name, buffer, size);
}

bool PosixPlatform::GetUserNameA(char* buffer, std::uint32_t& size) {
    const auto name = UserName(::geteuid());
    return name && WriteName(*name, buffer, size);
}

std::int64_t PosixPlatform::DiskSpaceFree() {
    const auto stats = FilesystemStats(".");
    const auto bytes = stats ? BytesOfBlocks(stats->f_bavail, stats->f_frsize) : std::nullopt;
    if (!bytes || *bytes > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return 0;
    }
    return static_cast<std::int64_t>(*bytes);
}

bool PosixPlatform::CurrentDirectory(std::string& path) {
    std::vector<char> buffer(PATH_MAX);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() >= kMaxScratchSize) {
            return false;
        }
        buffer.resize(buffer.size() * 2);
    }
    path = buffer.data();
    return true;
}

// Linux has one tree of directories, so the drive that a root or a path names is that path.
bool PosixPlatform::ChangeDrive(std::string_view drive) {
    return ChangeDirectory(drive);
}

bool PosixPlatform::ChangeDirectory(std::string_view path) {
    const auto directory = PathOf(path);
    return directory && ::chdir(directory->c_str()) == 0;
}

bool PosixPlatform::ListVolumeLabel(std::string_view root, std::uint32_t attributes,
                                    std::string& label) {
    if (attributes != kVolumeAttribute) {
        return false;
    }
    const VolumeFacts* facts = FactsAt(root);
    // A drive whose sizes cannot be read cannot be read at all; a label that the device did not
    // tell in time is unknown, not absent.
    if (facts == nullptr || !facts->sizesKnown || !facts->deviceAnswered) {
        return false;
    }
    label = facts->label;
    return true;
}

int PosixPlatform::AnsiCode(char32_t character) {
    return Cp1252Code(character);
}

float PosixPlatform::SecondsSinceMidnight() {
    struct timespec now {};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) {
        return 0.0f;
    }
    // localtime_r need not look at TZ again; tzset makes a changed time zone count.
    ::tzset();
    struct tm local {};
    if (::localtime_r(&now.tv_sec, &local) == nullptr) {
        return 0.0f;
    }
    return SecondsOfDay(local.tm_hour, local.tm_min, local.tm_sec, now.tv_nsec / 1e9);
}

}  // namespace keyloom::posix
