// The least work the System Information report can be made with on Linux: the same system
// calls and file reads, each done once and the cheapest sane way, and none of the report's
// formatting. `keyloom --report` is timed against this, so whatever it spends beyond it is
// its own overhead and not the kernel's.

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// The same file systems the report leaves out, as no drive lives on them.
// clang-format off
constexpr std::string_view kPseudoFilesystems[] = {
    "autofs", "binder", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs", "cpuset", "debugfs",
    "devpts", "devtmpfs", "efivarfs", "fuse.gvfsd-fuse", "fuse.lxcfs", "fuse.portal", "fusectl",
    "functionfs", "gadgetfs", "hugetlbfs", "ipathfs", "mqueue", "nfsd", "nsfs", "oprofilefs",
    "proc", "pstore", "resctrl", "rpc_pipefs", "securityfs", "selinuxfs", "smackfs", "spufs",
    "sysfs", "tracefs", "usbfs", "xenfs",
};
// clang-format on

// One read loop for every file; procfs and sysfs files report a size of 0, so there is no
// fstat to size the buffer by.
std::string ReadFile(int directory, const char* path) {
    std::string text;
    const int fd = ::openat(directory, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return text;
    }
    char chunk[64 * 1024];
    ssize_t count = 0;
    while ((count = ::read(fd, chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return text;
}

std::string ReadFile(const char* path) {
    return ReadFile(AT_FDCWD, path);
}

bool IsPseudo(std::string_view fsType) {
    for (const std::string_view pseudo : kPseudoFilesystems) {
        if (fsType == pseudo) {
            return true;
        }
    }
    return false;
}

bool IsUnder(std::string_view path, std::string_view tree) {
    return path == tree ||
           (path.starts_with(tree) && path.size() > tree.size() && path[tree.size()] == '/');
}

struct Mount {
    std::string_view device;  // "MAJ:MIN"
    std::string_view mountPoint;
    std::string_view fsType;
    std::string_view source;
};

// Fields are single-space separated; only the ones the report uses are kept. Escaped
// characters in paths are rare enough that the floor takes fields as they stand.
bool ParseLine(std::string_view line, Mount& mount) {
    std::string_view fields[6];
    std::size_t count = 0;
    while (count < 6) {
        const auto space = line.find(' ');
        if (space == std::string_view::npos) {
            return false;
        }
        fields[count++] = line.substr(0, space);
        line.remove_prefix(space + 1);
    }
    const auto separator = line.find("- ");
    if (separator == std::string_view::npos) {
        return false;
    }
    line.remove_prefix(separator + 2);
    const auto typeEnd = line.find(' ');
    if (typeEnd == std::string_view::npos) {
        return false;
    }
    mount.device = fields[2];
    mount.mountPoint = fields[4];
    mount.fsType = line.substr(0, typeEnd);
    line.remove_prefix(typeEnd + 1);
    mount.source = line.substr(0, line.find(' '));
    return true;
}

struct DriveFigures {
    std::size_t drives = 0;
    std::size_t blockDevices = 0;
    std::size_t removable = 0;
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;
};

// removable and device/type belong to the disk; a partition's directory sits inside its
// disk's, and "partition" tells which one the link led to.
void ReadBlockDevice(unsigned major, unsigned minor, DriveFigures& figures) {
    char path[64];
    std::snprintf(path, sizeof path, "/sys/dev/block/%u:%u", major, minor);
    const int device = ::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (device < 0) {
        return;
    }
    int disk = device;
    if (::faccessat(device, "partition", F_OK, 0) == 0) {
        disk = ::openat(device, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (disk >= 0) {
        ++figures.blockDevices;
        if (ReadFile(disk, "removable").starts_with('1')) {
            ++figures.removable;
        }
        ReadFile(disk, "device/type");
        if (disk != device) {
            ::close(disk);
        }
    }
    ::close(device);
}

void ReadDrive(const Mount& mount, DriveFigures& figures) {
    const std::string point(mount.mountPoint);
    struct statx status {};
    // Only the cached type, so that a network mount is not waited on and no automount fires.
    if (::statx(AT_FDCWD, point.c_str(), AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT, STATX_TYPE,
                &status) == 0 &&
        !S_ISDIR(status.stx_mode)) {
        return;
    }
    ++figures.drives;
    struct statvfs stats {};
    if (::statvfs(point.c_str(), &stats) == 0) {
        figures.totalBytes += static_cast<std::uint64_t>(stats.f_blocks) * stats.f_frsize;
        figures.freeBytes += static_cast<std::uint64_t>(stats.f_bavail) * stats.f_frsize;
    }
    unsigned major = 0;
    unsigned minor = 0;
    const char* const end = mount.device.data() + mount.device.size();
    const auto [colon, majorError] = std::from_chars(mount.device.data(), end, major);
    if (majorError != std::errc() || colon == end || *colon != ':' ||
        std::from_chars(colon + 1, end, minor).ec != std::errc()) {
        return;
    }
    // A device node as the source names the disk better than the mount's own device number,
    // which for btrfs and the like is an anonymous one.
    if (mount.source.starts_with('/')) {
        struct stat node {};
        if (::stat(std::string(mount.source).c_str(), &node) == 0 && S_ISBLK(node.st_mode)) {
            major = ::major(node.st_rdev);
            minor = ::minor(node.st_rdev);
        }
    }
    ReadBlockDevice(major, minor, figures);
}

DriveFigures ReadDrives(std::size_t& mountLines) {
    const std::string table = ReadFile("/proc/self/mountinfo");
    std::vector<Mount> mounts;
    std::string_view text = table;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        Mount mount;
        if (ParseLine(text.substr(0, newline), mount)) {
            mounts.push_back(mount);
        }
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    }
    mountLines = mounts.size();

    // Only the last mount at a mount point is visible there, listed where the first one was.
    std::unordered_map<std::string_view, std::size_t> lastAt;
    lastAt.reserve(mounts.size());
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        lastAt[mounts[i].mountPoint] = i;
    }
    DriveFigures figures;
    for (const Mount& mount : mounts) {
        const auto last = lastAt.find(mount.mountPoint);
        if (last == lastAt.end()) {
            continue;
        }
        const Mount& visible = mounts[last->second];
        lastAt.erase(last);
        if (!IsPseudo(visible.fsType) && !IsUnder(visible.mountPoint, "/proc") &&
            !IsUnder(visible.mountPoint, "/sys")) {
            ReadDrive(visible, figures);
        }
    }
    return figures;
}

std::string UserName() {
    const struct passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr ? entry->pw_name : "";
}

}  // namespace

int main() {
    std::size_t mountLines = 0;
    const DriveFigures drives = ReadDrives(mountLines);

    const std::size_t facts = ReadFile("/proc/meminfo").size() +
                              ReadFile("/etc/os-release").size() +
                              ReadFile("/etc/default/keyboard").size() +
                              ReadFile("/sys/devices/system/cpu/online").size();
    struct utsname system {};
    ::uname(&system);
    char host[HOST_NAME_MAX + 1] = {};
    ::gethostname(host, sizeof host - 1);
    cpu_set_t processors;
    CPU_ZERO(&processors);
    ::sched_getaffinity(0, sizeof processors, &processors);

    std::printf(
        "%zu mounts, %zu drives (%zu on block devices, %zu removable), %llu bytes, "
        "%llu free; %s@%s, %s %s, %d processors, %zu bytes of facts\n",
        mountLines, drives.drives, drives.blockDevices, drives.removable,
        static_cast<unsigned long long>(drives.totalBytes),
        static_cast<unsigned long long>(drives.freeBytes), UserName().c_str(), host, system.sysname,
        system.release, CPU_COUNT(&processors), facts);
    return 0;
}
