// A report's walk over the drives: what BeginReport takes and forgets, and what a platform that
// is never told of a report answers. Each case mounts file systems in a mount namespace of a
// child process of its own, so that no other process sees them and they go with the child.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/mounts/mountinfo.h"
#include "platform/posix/posix_platform.h"
#include "platform/posix/text_file.h"
#include "tests/platform/posix/scratch_directory.h"
#include "tests/platform/posix/served_volume.h"
#include "tests/platform/posix/volume_images.h"

namespace keyloom::posix {
namespace {

namespace fs = std::filesystem;

// What a case found: empty when all went as it should, else what went wrong; a text that starts
// with kCannot means the machine cannot set the case up.
using Outcome = std::string;
constexpr std::string_view kCannot = "cannot: ";

// Runs body in a child with a mount namespace of its own and gives back its outcome. The body
// is given a scratch directory, which goes once the child and its mounts have gone.
Outcome InOwnMountNamespace(const std::function<Outcome(const fs::path& scratch)>& body) {
    if (::geteuid() != 0) {
        return std::string(kCannot) + "mounting needs root";
    }
    const testing::ScratchDirectory scratch;
    if (scratch.path().empty()) {
        return "no scratch directory";
    }
    int ends[2];
    if (::pipe(ends) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const Outcome outcome =
            ::unshare(CLONE_NEWNS) != 0 ||
                    ::mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0
                ? std::string(kCannot) + "no mount namespace"
                : body(scratch.path());
        const bool written = ::write(ends[1], outcome.data(), outcome.size()) ==
                             static_cast<ssize_t>(outcome.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    Outcome outcome;
    char chunk[256];
    for (ssize_t count; (count = ::read(ends[0], chunk, sizeof chunk)) > 0;) {
        outcome.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return "the child did not finish";
    }
    return outcome;
}

// Runs body as InOwnMountNamespace does and checks that all went as it should; skipped where
// the machine cannot set the case up.
void ExpectInOwnMountNamespace(const std::function<Outcome(const fs::path& scratch)>& body) {
    const Outcome outcome = InOwnMountNamespace(body);
    if (outcome.starts_with(kCannot)) {
        GTEST_SKIP() << outcome;
    }
    EXPECT_EQ(outcome, "");
}

// Mounts volume at a new folder of scratch, of the given size; the folder, or nothing when it
// cannot be mounted.
std::optional<std::string> MountServed(testing::ServedVolume& volume, const fs::path& scratch,
                                       const char* name, std::uint64_t blocks) {
    const std::string point = (scratch / name).native();
    fs::create_directory(point);
    return volume.Mount(point, blocks) ? std::optional(point) : std::nullopt;
}

bool Lists(Platform& platform, const std::string& root) {
    std::vector<char> buffer(platform.GetLogicalDriveStringsA(0, nullptr));
    const std::uint32_t length =
        platform.GetLogicalDriveStringsA(static_cast<std::uint32_t>(buffer.size()), buffer.data());
    for (std::size_t start = 0; start < length; start += std::strlen(buffer.data() + start) + 1) {
        if (root == buffer.data() + start) {
            return true;
        }
    }
    return false;
}

std::optional<std::uint64_t> TotalBytes(Platform& platform, const std::string& root) {
    std::uint64_t available = 0, total = 0, free = 0;
    if (!platform.GetDiskFreeSpaceExA(root, available, total, free)) {
        return std::nullopt;
    }
    return total;
}

std::string Label(Platform& platform, const std::string& root) {
    std::string label;
    return platform.ListVolumeLabel(root, kVolumeAttribute, label) ? label : "(no label)";
}

// The device that the mount table names as the source of the mount at mountPoint.
std::optional<std::string> SourceOf(const std::string& mountPoint) {
    const auto table = ReadTextFile("/proc/self/mountinfo");
    std::optional<std::string> source;
    for (const MountEntry& mount : ParseMountInfo(table.value_or(""))) {
        if (mount.mountPoint == mountPoint) {
            source = mount.source;
        }
    }
    return source;
}

TEST(ReportWalk, ASecondReportSeesTheChangedMountTableAndAPlatformNeverToldKeepsItsFirst) {
    ExpectInOwnMountNamespace([](const fs::path& scratch) -> Outcome {
        const std::string point = (scratch / "ram").native();
        fs::create_directory(point);
        PosixPlatform reports(KEYLOOM_VOLUME_PROBE);
        PosixPlatform neverTold(KEYLOOM_VOLUME_PROBE);
        if (neverTold.GetDriveTypeA(point) != drive_type::kNoRootDir) {
            return "a directory reads as a drive";
        }
        reports.BeginReport();
        if (Lists(reports, point)) {
            return "a directory is listed";
        }
        if (::mount("keyloom", point.c_str(), "tmpfs", 0, "size=64k") != 0) {
            return std::string(kCannot) + "no tmpfs";
        }
        if (Lists(reports, point) || reports.GetDriveTypeA(point) != drive_type::kNoRootDir) {
            return "a report's walk took a reading of the table other than its own";
        }
        if (Lists(neverTold, point) || neverTold.GetDriveTypeA(point) != drive_type::kNoRootDir ||
            !Lists(neverTold, "/") || neverTold.GetDriveTypeA("/") != drive_type::kFixed) {
            return "a platform never told of a report left the reading of its first query";
        }
        reports.BeginReport();
        if (!Lists(reports, point) || reports.GetDriveTypeA(point) != drive_type::kRamDisk ||
            TotalBytes(reports, point) != 64 * 1024) {
            return "the second report did not see the new mount";
        }
        ::umount(point.c_str());
        reports.BeginReport();
        if (Lists(reports, point) || reports.GetDriveTypeA(point) != drive_type::kNoRootDir) {
            return "the third report still lists the unmounted drive";
        }
        return "";
    });
}

TEST(ReportWalk, ASecondReportReadsTheVolumesIdentityAgain) {
    ExpectInOwnMountNamespace([](const fs::path& scratch) -> Outcome {
        const fs::path image = scratch / "volume.img";
        const std::string point = (scratch / "mnt").native();
        fs::create_directory(point);
        testing::MakeVolumeImage(image, {"mkfs.ext4", "-q", "-L", "FIRST"});
        // A /run of its own hides what udev knows, so that the label is read from the volume.
        if (::mount("keyloom-run", "/run", "tmpfs", 0, nullptr) != 0 ||
            !testing::RunTool({"mount", "-o", "loop", image.native(), point})) {
            return std::string(kCannot) + "no loop mount of ext4";
        }
        const auto device = SourceOf(point);
        PosixPlatform platform(KEYLOOM_VOLUME_PROBE);
        platform.BeginReport();
        if (Label(platform, point) != "FIRST") {
            return "the first report read the label " + Label(platform, point);
        }
        if (!device || !testing::RunTool({"e2label", *device, "SECOND"})) {
            return std::string(kCannot) + "no relabelling of a mounted ext4";
        }
        if (Label(platform, point) != "FIRST") {
            return "one report read the volume's identity twice";
        }
        platform.BeginReport();
        if (Label(platform, point) != "SECOND") {
            return "the second report kept the first's label " + Label(platform, point);
        }
        return "";
    });
}

TEST(ReportWalk, ASecondReportAsksTheServedDrivesAgain) {
    if (!fs::exists("/dev/fuse")) {
        GTEST_SKIP() << "no /dev/fuse";
    }
    ExpectInOwnMountNamespace([](const fs::path& scratch) -> Outcome {
        testing::ServedVolume volume;
        const auto served = MountServed(volume, scratch, "served", 100);
        if (!served) {
            return std::string(kCannot) + "no FUSE mount";
        }
        const std::string& point = *served;
        constexpr auto kBlock = testing::ServedVolume::kBlockSize;
        PosixPlatform platform(KEYLOOM_VOLUME_PROBE);
        platform.BeginReport();
        if (!Lists(platform, point) || TotalBytes(platform, point) != 100 * kBlock) {
            return "the served drive did not answer its size";
        }
        volume.SetBlocks(300);
        if (TotalBytes(platform, point) != 100 * kBlock) {
            return "one report asked the served drive twice";
        }
        platform.BeginReport();
        if (TotalBytes(platform, point) != 300 * kBlock) {
            return "the second report kept the first's answer of the served drive";
        }
        return "";
    });
}

TEST(ReportWalk, ADriveStuckInOneReportIsNotAskedAgainUntilItsProbeHasEnded) {
    if (!fs::exists("/dev/fuse")) {
        GTEST_SKIP() << "no /dev/fuse";
    }
    ExpectInOwnMountNamespace([](const fs::path& scratch) -> Outcome {
        testing::ServedVolume healthy;
        testing::ServedVolume stuck;
        const auto healthyServed = MountServed(healthy, scratch, "healthy", 100);
        const auto stuckServed = MountServed(stuck, scratch, "stuck", 200);
        if (!healthyServed || !stuckServed) {
            return std::string(kCannot) + "no FUSE mount";
        }
        const std::string& healthyPoint = *healthyServed;
        const std::string& stuckPoint = *stuckServed;
        constexpr auto kBlock = testing::ServedVolume::kBlockSize;
        PosixPlatform platform(KEYLOOM_VOLUME_PROBE);
        stuck.Stall();
        // The temporary directory on the stalled drive is looked at with the drives.
        ::setenv("TMPDIR", stuckPoint.c_str(), 1);
        platform.BeginReport();
        if (!Lists(platform, stuckPoint) || TotalBytes(platform, stuckPoint).has_value()) {
            return "the stalled drive is not listed as one without a medium";
        }
        char temp[64] = {};
        if (platform.GetTempPathA(sizeof temp, temp) == 0 || std::string(temp) != "/tmp/") {
            return std::string("the temporary directory on the stalled drive reads as ") + temp;
        }
        if (TotalBytes(platform, healthyPoint) != 100 * kBlock) {
            return "the healthy drive did not answer beside the stalled one";
        }
        const int asked = stuck.SizeRequests();
        platform.BeginReport();
        if (TotalBytes(platform, stuckPoint).has_value() || stuck.SizeRequests() != asked) {
            return "the stuck drive was asked again while its probe was stuck";
        }
        if (TotalBytes(platform, healthyPoint) != 100 * kBlock) {
            return "the healthy drive did not answer in the second report";
        }
        // Once its server answers, the stuck probe ends, and a later report asks the drive again.
        stuck.Resume();
        for (int attempt = 0; attempt < 100; ++attempt) {
            platform.BeginReport();
            if (TotalBytes(platform, stuckPoint) == 200 * kBlock) {
                return "";
            }
            ::usleep(100'000);
        }
        return "the drive was never asked again after its server came back";
    });
}

TEST(ReportWalk, ManyServedDrivesAllAnswerUnderALowLimitOfOpenFiles) {
    if (!fs::exists("/dev/fuse")) {
        GTEST_SKIP() << "no /dev/fuse";
    }
    ExpectInOwnMountNamespace([](const fs::path& scratch) -> Outcome {
        testing::ServedVolume volume;
        const auto served = MountServed(volume, scratch, "served", 100);
        if (!served) {
            return std::string(kCannot) + "no FUSE mount";
        }
        const std::string& point = *served;
        // More drives than the process may have files open, each its own mount of the share.
        constexpr int kDrives = 1100;
        std::vector<std::string> drives;
        for (int i = 0; i < kDrives; ++i) {
            drives.push_back((scratch / ("drive" + std::to_string(i))).native());
            fs::create_directory(drives.back());
            if (::mount(point.c_str(), drives.back().c_str(), "none", MS_BIND, nullptr) != 0) {
                return std::string(kCannot) + "no bind mount";
            }
        }
        const rlimit files{.rlim_cur = 1024, .rlim_max = 1024};
        if (::setrlimit(RLIMIT_NOFILE, &files) != 0) {
            return std::string(kCannot) + "no lower limit of open files";
        }
        // Long enough for a slow build: this is about what answers, not how fast.
        PosixPlatform platform(KEYLOOM_VOLUME_PROBE, std::chrono::seconds(60));
        platform.BeginReport();
        int unanswered = 0;
        for (const auto& drive : drives) {
            if (TotalBytes(platform, drive) != 100 * testing::ServedVolume::kBlockSize) {
                ++unanswered;
            }
        }
        return unanswered == 0 ? "" : std::to_string(unanswered) + " drives did not answer";
    });
}

}  // namespace
}  // namespace keyloom::posix
