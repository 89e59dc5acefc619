/*
 * Runs PosixPlatform on the real machine and compares its answers with those of system calls,
 * /proc and volumes made for the purpose. Calls that return text are made twice, first to learn
 * the size and then with a buffer of that size. Volume serials and labels are read in a forked
 * child, which mounts an image in its own mount namespace and sends one line back through a pipe.
 * Tests that change the CPU binding, an environment variable or the current directory put it back.
 */
#include "platform/posix/posix_platform.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "tests/platform/posix/scratch_directory.h"
#include "tests/platform/posix/volume_images.h"

namespace keyloom::posix {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> DriveRoots(Platform& platform) {
    // Without a buffer the call returns the size with the null that closes the list; with one it
    // returns the length without it. For the roots / and /home that is 2 + 6 + 1 = 9 and then 8.
    const std::uint32_t needed = platform.GetLogicalDriveStringsA(0, nullptr);
    std::vector<char> buffer(needed);
    const std::uint32_t length = platform.GetLogicalDriveStringsA(needed, buffer.data());
    EXPECT_EQ(length + 1, needed);
    std::vector<std::string> roots;
    // Each root ends with its own null, and the next begins right after it. For / and /home, start
    // goes 0, 2, 8, and the loop stops before the closing null.
    for (std::size_t start = 0; start < length;) {
        roots.emplace_back(buffer.data() + start);
        start += roots.back().size() + 1;
    }
    return roots;
}

std::optional<std::uint64_t> MemTotalBytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        unsigned long long kib = 0;
        // Lines that do not begin with MemTotal fail at the literal text and convert nothing, so
        // only the wanted line gives 1.
        if (std::sscanf(line.c_str(), "MemTotal: %llu kB", &kib) == 1) {
            // The kernel writes kB but counts in units of 1024 bytes.
            return kib * 1024;
        }
    }
    return std::nullopt;
}

std::string TempPath(Platform& platform) {
    const std::uint32_t needed = platform.GetTempPathA(0, nullptr);
    // The size includes the terminating null, so the string holds it too until pop_back takes it
    // off. For /tmp/ the first call gives 6 and the second 5.
    std::string path(needed, '\0');
    EXPECT_EQ(platform.GetTempPathA(needed, path.data()) + 1, needed);
    path.pop_back();
    return path;
}

TEST(PosixPlatform, AnswersForTheMachineItRunsOn) {
    PosixPlatform platform(KEYLOOM_VOLUME_PROBE);

    const auto roots = DriveRoots(platform);
    EXPECT_NE(std::find(roots.begin(), roots.end(), "/"), roots.end());
    // A set drops duplicates, so equal sizes mean that no root is listed twice.
    EXPECT_EQ(std::set<std::string>(roots.begin(), roots.end()).size(), roots.size());
    EXPECT_EQ(platform.GetDriveTypeA("/"), drive_type::kFixed);
    // /proc exists, but it is a kernel interface and no drive, so it gets the same answer as a
    // path that is not there.
    EXPECT_EQ(platform.GetDriveTypeA("/proc"), drive_type::kNoRootDir);
    EXPECT_EQ(platform.GetDriveTypeA("/no/such/root"), drive_type::kNoRootDir);

    struct statvfs stats {};
    ASSERT_EQ(::statvfs("/", &stats), 0);
    std::uint64_t available = 0, total = 0, free = 0;
    ASSERT_TRUE(platform.GetDiskFreeSpaceExA("/", available, total, free));
    // statvfs counts blocks in units of f_frsize. The count is widened first, so the product is
    // formed in 64 bits.
    EXPECT_EQ(total, std::uint64_t{stats.f_blocks} * stats.f_frsize);
    // Other programs may write to the disk between the two questions.
    constexpr double kSlack = 256.0 * 1024 * 1024;
    // f_bfree includes the blocks kept back for privileged users and f_bavail does not, so the two
    // values are checked separately.
    EXPECT_NEAR(static_cast<double>(free), double(stats.f_bfree) * stats.f_frsize, kSlack);
    EXPECT_NEAR(static_cast<double>(available), double(stats.f_bavail) * stats.f_frsize, kSlack);
    // The view is six characters long with a null after the slash. Handed on as a C string it
    // would be cut to / and answered, so it must be refused.
    EXPECT_FALSE(
        platform.GetDiskFreeSpaceExA(std::string_view("/\0/etc", 6), available, total, free));

    MemoryStatus memory;
    platform.GlobalMemoryStatusEx(memory);
    const auto memTotal = MemTotalBytes();
    ASSERT_TRUE(memTotal.has_value());
    EXPECT_EQ(memory.totalPhys, *memTotal);
    EXPECT_LE(memory.memoryLoad, 100u);

    EXPECT_TRUE(TempPath(platform).ends_with('/'));

    std::string label;
    // Only the success of the listing is checked, as the root may well have no label. Another
    // attribute, or a root that does not exist, gives false.
    EXPECT_TRUE(platform.ListVolumeLabel("/", kVolumeAttribute, label));
    EXPECT_FALSE(platform.ListVolumeLabel("/", 16, label));
    EXPECT_FALSE(platform.ListVolumeLabel("/no/such/root", kVolumeAttribute, label));

    // A user id need not have a passwd entry, and getpwuid then returns null. The platform must
    // fail in that case as well.
    const passwd* user = ::getpwuid(::geteuid());
    char name[1024] = {};
    // Goes in as the room in the buffer and comes back as the length of the name without its null.
    std::uint32_t size = sizeof name;
    ASSERT_EQ(platform.GetUserNameA(name, size), user != nullptr);
    if (user != nullptr) {
        EXPECT_STREQ(name, user->pw_name);
        EXPECT_EQ(size, std::string(user->pw_name).size());
    }

    SystemInfoRecord info;
    platform.GetSystemInfo(info);
    EXPECT_EQ(info.numberOfProcessors, static_cast<std::uint32_t>(::sysconf(_SC_NPROCESSORS_ONLN)));
    // One mask bit for each processor is expected only up to 64 of them.
    if (info.numberOfProcessors <= 64) {
        EXPECT_EQ(static_cast<std::uint32_t>(std::popcount(info.activeProcessorMask)),
                  info.numberOfProcessors);
    }

    OsVersionInfo version;
    ASSERT_TRUE(platform.GetVersionExA(version));
    EXPECT_EQ(version.platformId, platform_id::kPosix);
    EXPECT_FALSE(version.systemName.empty());
}

TEST(PosixPlatform, ProcessorsAreTheSystemsNotThoseTheProcessIsBoundTo) {
    PosixPlatform platform(KEYLOOM_VOLUME_PROBE);
    SystemInfoRecord unbound;
    platform.GetSystemInfo(unbound);

    cpu_set_t original;
    ASSERT_EQ(::sched_getaffinity(0, sizeof original, &original), 0);
    cpu_set_t first;
    CPU_ZERO(&first);
    CPU_SET(0, &first);
    // Binds the calling thread to processor 0 alone. An answer taken from the thread's affinity
    // would now be a single processor.
    ASSERT_EQ(::sched_setaffinity(0, sizeof first, &first), 0);
    SystemInfoRecord bound;
    platform.GetSystemInfo(bound);
    // The old binding returns before the results are compared, so it is narrowed for just the one
    // question.
    ASSERT_EQ(::sched_setaffinity(0, sizeof original, &original), 0);

    EXPECT_EQ(bound.activeProcessorMask, unbound.activeProcessorMask);
    EXPECT_EQ(bound.numberOfProcessors, unbound.numberOfProcessors);
}

// Gives the child's mount namespace a /run of its own, with udev's record of the device of
// mountPoint in it when there is one: as udev records what it knows where it runs, or no udev.
bool PutUdevRecord(const fs::path& mountPoint, const char* udevRecord) {
    struct stat status {};
    // Must run in the child's own namespace, or the tmpfs would cover the /run of the whole
    // system. The volume has to be mounted already, as stat would otherwise give the device of the
    // bare directory.
    if (::mount("keyloom-run", "/run", "tmpfs", 0, nullptr) != 0 ||
        ::stat(mountPoint.c_str(), &status) != 0) {
        return false;
    }
    // The empty tmpfs is enough here: it hides the records of the udev that runs on this machine.
    if (udevRecord == nullptr) {
        return true;
    }
    const fs::path data = "/run/udev/data";
    std::error_code error;
    fs::create_directories(data, error);
    // udev names the record of a block device after its numbers: for a loop device 7:0 the file is
    // b7:0.
    std::ofstream(data / ("b" + std::to_string(major(status.st_dev)) + ":" +
                          std::to_string(minor(status.st_dev))))
        << udevRecord;
    return !error;
}

// What the platform tells of the volume in an image, mounted in a mount namespace of a child
// process so that no other process sees the mount and the mount goes with the child, with
// udevRecord as what udev knows of it (nullptr: no udev). Empty when the child cannot mount it.
std::optional<std::string> ReportOfMountedImage(const fs::path& image, const fs::path& mountPoint,
                                                const char* udevRecord) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The mount tool ties the image file to a loop device first, which the mount system call
        // does not do by itself.
        const std::string mount =
            testing::ToolCommand({"mount", "-o", "loop,ro", image.native(), mountPoint.native()}) +
            " 2>/dev/null";
        // The order counts: a namespace of its own, then private mounts, and only then the image,
        // so that the mount cannot spread to the parent. A failure leaves through _exit, or the
        // child would go on to run the parent's remaining tests.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0 ||
            std::system(mount.c_str()) != 0) {
            ::_exit(1);
        }
        if (!PutUdevRecord(mountPoint, udevRecord)) {
            ::_exit(2);
        }
        // Made only now, so that the platform finds the volume and the udev record already in
        // place.
        PosixPlatform platform(KEYLOOM_VOLUME_PROBE);
        std::uint32_t serial = 0, nameLength = 0, flags = 0;
        std::string label;
        const bool hasSerial =
            platform.GetVolumeInformationA(mountPoint.native(), serial, nameLength, flags);
        const bool listed = platform.ListVolumeLabel(mountPoint.native(), kVolumeAttribute, label);
        char report[128];
        // Eight digits with leading zeros, so a serial of 2a is written as 0000002A.
        const int length = std::snprintf(report, sizeof report, "%s %08X, %s [%s]",
                                         hasSerial ? "serial" : "no serial", serial,
                                         listed ? "label" : "no label", label.c_str());
        ::_exit(length > 0 &&
                        ::write(pipeEnds[1], report, static_cast<std::size_t>(length)) == length
                    ? 0
                    : 1);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char chunk[128];
    // The parent has closed its own writing end, so read returns 0 once the child is gone. With
    // that end open the loop would wait for ever.
    for (ssize_t count; (count = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
        report.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    // A failed fork is ruled out first, since waitpid with -1 would wait for any child. In that
    // case the loop above has ended at once, as nobody holds the writing end. A child that exits
    // with 1 or 2 gives no report, even if it had written something.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return report;
}

TEST(PosixPlatform, VolumeSerialAndLabelComeFromUdevOrElseTheFileSystem) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting an image needs root";
    }
    const testing::ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path mountPoint = scratch.path() / "mnt";
    fs::create_directory(mountPoint);
    // udev's record of an ext4 volume whose label and UUID it read before they were changed.
    constexpr const char* kUdevRecord =
        "E:ID_FS_TYPE=ext4\nE:ID_FS_UUID=c0ffee00-1111-4222-8333-444455556666\n"
        "E:ID_FS_UUID_ENC=c0ffee00-1111-4222-8333-444455556666\nE:ID_FS_LABEL=From_udev\n"
        "E:ID_FS_LABEL_ENC=From\\x20udev\nE:ID_FS_USAGE=filesystem\n";
    struct Case {
        std::vector<std::string> mkfs;
        // A null pointer stands for a machine without udev.
        const char* udevRecord;
        const char* report;
    };
    // The serial of an ext4 volume is the first eight digits of its UUID, so 1a2b3c4d-... gives
    // 1A2B3C4D; for vfat it is the id set with -i. If udev's record names a file system, its
    // values win: the second row reports C0FFEE00 although the image holds 1a2b3c4d. Its label
    // comes from the encoded form, where \x20 is a blank, and not from From_udev. A volume without
    // a label is still listed, with empty text.
    const Case cases[] = {
        {{"mkfs.ext4", "-q", "-L", "KEYLOOMX", "-U", "1a2b3c4d-5e6f-4a1b-8c2d-3e4f5a6b7c8d"},
         nullptr,
         "serial 1A2B3C4D, label [KEYLOOMX]"},
        {{"mkfs.ext4", "-q", "-L", "KEYLOOMX", "-U", "1a2b3c4d-5e6f-4a1b-8c2d-3e4f5a6b7c8d"},
         kUdevRecord,
         "serial C0FFEE00, label [From udev]"},
        // udev probed the device and found no file system: the device is read.
        {{"mkfs.ext4", "-q", "-L", "KEYLOOMX", "-U", "1a2b3c4d-5e6f-4a1b-8c2d-3e4f5a6b7c8d"},
         "E:ID_FS_USAGE=\nE:ID_PART_TABLE_TYPE=dos\n",
         "serial 1A2B3C4D, label [KEYLOOMX]"},
        {{"mkfs.vfat", "-n", "MY DISK", "-i", "C0DE1234"},
         nullptr,
         "serial C0DE1234, label [MY DISK]"},
        {{"mkfs.ext4", "-q", "-U", "0000002a-0000-4000-8000-000000000000"},
         nullptr,
         "serial 0000002A, label []"},
    };
    // Kernels without a module for one of the file systems still check the others.
    int mounted = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mkfs.front() + (c.udevRecord != nullptr ? " with udev" : " without udev"));
        const fs::path image = scratch.path() / "volume.img";
        testing::MakeVolumeImage(image, c.mkfs);
        // No report means that this file system could not be mounted here, which is not counted as
        // a failure.
        if (const auto report = ReportOfMountedImage(image, mountPoint, c.udevRecord)) {
            EXPECT_EQ(*report, c.report);
            ++mounted;
        }
        // The image goes before the next round, so the next file system is made in a new file
        // under the same name.
        fs::remove(image);
    }
    // Without this the test would pass on a machine where not one case was checked.
    if (mounted == 0) {
        GTEST_SKIP() << "cannot mount an image here";
    }
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, because the text getenv points to may change
        // or go away with that call.
        if (const char* old = ::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        // An empty old_ means the variable was not set at all, which is not the same as set to
        // empty text, so it is removed again.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PosixPlatform, TempPathComesFromTmpdirWhenThatIsADirectory) {
    // One platform serves all rows, so TMPDIR has to be read at each call and not once when the
    // platform is made.
    PosixPlatform platform(KEYLOOM_VOLUME_PROBE);
    const std::string existing = fs::temp_directory_path().native();
    std::string withoutSlash = existing;
    // Takes off all slashes at the end but leaves a lone / alone: /tmp/// becomes /tmp.
    while (withoutSlash.size() > 1 && withoutSlash.ends_with('/')) {
        withoutSlash.pop_back();
    }
    struct Case {
        std::string tmpdir;
        std::string expected;
    };
    // A slash is added only where it is missing, so the first two rows expect the same path. A
    // value that is not an absolute path to an existing directory falls back to /tmp/.
    const Case cases[] = {
        {withoutSlash, withoutSlash + "/"},
        {withoutSlash + "/", withoutSlash + "/"},
        {"/nonexistent/keyloom", "/tmp/"},
        {"/etc/passwd", "/tmp/"},  // a file, no directory
        {"relative", "/tmp/"},
        {"", "/tmp/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpdir);
        const ScopedEnvironment tmpdir("TMPDIR", c.tmpdir.c_str());
        EXPECT_EQ(TempPath(platform), c.expected);
    }
}

// Restores the current directory at the end of a test.
class CurrentDirectoryKeeper {
  public:
    CurrentDirectoryKeeper() : saved_(fs::current_path()) {}
    CurrentDirectoryKeeper(const CurrentDirectoryKeeper&) = delete;
    CurrentDirectoryKeeper& operator=(const CurrentDirectoryKeeper&) = delete;
    ~CurrentDirectoryKeeper() {
        std::error_code ignored;
        // The form with an error code does not throw. An exception that left a destructor would
        // end the program.
        fs::current_path(saved_, ignored);
    }

  private:
    fs::path saved_;
};

TEST(PosixPlatform, CurrentDirectoryOfAnyLength) {
    PosixPlatform platform(KEYLOOM_VOLUME_PROBE);
    // Stands before the first change of directory, so the old one also comes back when an ASSERT
    // leaves the test early.
    const CurrentDirectoryKeeper keeper;
    std::string base = (fs::temp_directory_path() / "keyloom-cwd-XXXXXX").native();
    // mkdtemp writes over the six X in place, so base holds the name of the new directory
    // afterwards.
    ASSERT_NE(::mkdtemp(base.data()), nullptr);
    ASSERT_TRUE(platform.ChangeDrive(base));

    // Deeper than PATH_MAX, reached one step at a time, as no single chdir takes such a path.
    const std::string step(200, 'd');
    // The system reports the current directory without symbolic links, while the temporary path
    // may lead through one.
    std::string expected = fs::canonical(base).native();
    // With a PATH_MAX of 4096 the path must grow past 6144 characters. Each round adds 201, so
    // from a base of 23 characters it takes 31 rounds.
    while (expected.size() <= 3 * PATH_MAX / 2) {
        // The name is relative and a single level of 200 characters, so the limit on path length
        // is not met however deep the tree gets.
        ASSERT_EQ(::mkdir(step.c_str(), 0700), 0);
        ASSERT_TRUE(platform.ChangeDirectory(step));
        expected += "/" + step;
    }
    std::string path;
    EXPECT_TRUE(platform.CurrentDirectory(path));
    EXPECT_EQ(path, expected);

    // Seven characters with a null after the two dots. Cut off there it would climb to the parent,
    // so the whole name must be refused.
    EXPECT_FALSE(platform.ChangeDirectory(std::string_view("..\0/etc", 7)));
    EXPECT_FALSE(platform.ChangeDirectory("no-such-directory"));
    // The two refused calls must not have moved the process.
    EXPECT_TRUE(platform.CurrentDirectory(path));
    EXPECT_EQ(path, expected);

    // Climbing back removes the tree, which is too deep to remove by its full paths.
    while (path.size() > fs::canonical(base).native().size()) {
        // Leaves a directory first and then removes it by its short name. It is empty by then,
        // because the one below it went in the round before.
        ASSERT_TRUE(platform.ChangeDirectory(".."));
        ASSERT_EQ(::rmdir(step.c_str()), 0);
        // The new path is 201 characters shorter, and the loop ends when it is as short as the
        // base.
        ASSERT_TRUE(platform.CurrentDirectory(path));
    }
    // The base is still the current directory here, which Linux allows to be removed by its full
    // name. The keeper then goes back to where the test began.
    EXPECT_EQ(::rmdir(base.c_str()), 0);
}

}  // namespace
}  // namespace keyloom::posix
