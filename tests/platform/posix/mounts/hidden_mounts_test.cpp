/*
 * Checks that a mount which no path reaches any more is not reported as a drive. Short mountinfo
 * texts go through ParseMountInfo; DriveMounts gives the drives that remain, and ReachableMounts
 * gives the same judgement as one flag for each entry. The two numbers that begin a line, the
 * mount's id and its parent's id, matter as much as the mount point, because they tell whether a
 * later mount lies over an earlier one or inside it.
 */
#include "platform/posix/mounts/hidden_mounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix/mounts/drive_roots.h"
#include "tests/platform/posix/samples.h"

namespace keyloom::posix {
namespace {

std::vector<std::string> DriveRootsOf(const std::string& mountinfo) {
    std::vector<std::string> roots;
    for (const auto& drive : DriveMounts(ParseMountInfo(mountinfo))) {
        roots.push_back(drive.mountPoint);
    }
    return roots;
}

// The tables build on this root, mount 28. Its parent, 1, is in none of them.
constexpr const char* kRoot = "28 1 8:2 / / rw - ext4 /dev/sda2 rw\n";

TEST(HiddenMounts, AMountThatAnotherHidesIsNoDrive) {
    struct Case {
        const char* what;
        std::string mounts;
        std::vector<std::string> roots;
    };
    // In the first case 40 and 41 both sit in 28, so a walk to /mnt/a/b enters 41 at /mnt/a and
    // never meets 40. In the second, 52 covers 50 and so also hides 51, which sits inside 50. In
    // the fourth, /mnt/a2 only shares its first letters with /mnt/a, so paths must be compared by
    // whole names.
    const Case cases[] = {
        {"a mount on a directory above it, mounted later",
         std::string(kRoot) + "40 28 0:40 / /mnt/a/b rw - tmpfs small rw,size=20m\n"
                              "41 28 0:41 / /mnt/a rw - tmpfs large rw,size=30m\n",
         {"/", "/mnt/a"}},
        {"the mount it sits in, mounted over",
         std::string(kRoot) + "50 28 8:16 / /mnt/x rw - ext4 /dev/sdb rw\n"
                              "51 50 0:51 / /mnt/x/y rw - tmpfs inner rw\n"
                              "52 50 0:52 / /mnt/x rw - tmpfs over rw\n",
         {"/", "/mnt/x"}},
        {"the root itself, mounted over",
         std::string(kRoot) + "60 28 8:16 / /home rw - ext4 /dev/sdb rw\n"
                              "61 28 0:61 / / rw - tmpfs newroot rw\n",
         {"/"}},
        {"mounts inside mounts, and deeper ones beside them, hide nothing",
         std::string(kRoot) + "62 28 8:3 / /home rw - ext4 /dev/sda3 rw\n"
                              "63 62 0:63 / /home/user/share rw - tmpfs share rw\n"
                              "64 28 0:64 / /mnt/a rw - tmpfs a rw\n"
                              "65 28 0:65 / /mnt/a2 rw - tmpfs a2 rw\n"
                              "66 64 0:66 / /mnt/a/b/c rw - tmpfs c rw\n",
         {"/", "/home", "/home/user/share", "/mnt/a", "/mnt/a2", "/mnt/a/b/c"}},
        {"a table whose parents loop, as only a damaged one can",
         std::string(kRoot) + "70 71 0:70 / /mnt/p rw - tmpfs p rw\n"
                              "71 70 0:71 / /mnt/p/q rw - tmpfs q rw\n",
         {"/", "/mnt/p", "/mnt/p/q"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For the looping table this also shows that the search comes to an end: 70 and 71 name
        // each other as parent, and both stay listed.
        EXPECT_EQ(DriveRootsOf(c.mounts), c.roots);
    }
}

TEST(HiddenMounts, TheMountReachedAtAPlaceAnswersForIt) {
    // The smaller tmpfs at /mnt/a/b is hidden; a mount at /mnt/a/b made inside the larger one is
    // what a path walk reaches there, although the table lists it after the hidden one.
    const auto mounts = ParseMountInfo(std::string(kRoot) +
                                       "40 28 0:40 / /mnt/a/b rw - tmpfs small rw\n"
                                       "41 28 0:41 / /mnt/a rw - tmpfs large rw\n"
                                       "42 41 0:42 / /mnt/a/b rw - tmpfs inner rw\n");
    // One flag for each line of the table: 28 is reached, 40 is covered by 41, 41 is reached, and
    // 42 is reached through its parent 41.
    EXPECT_EQ(ReachableMounts(mounts), (std::vector<bool>{true, false, true, true}));
    const auto drives = DriveMounts(mounts);
    ASSERT_EQ(drives.size(), 3u);
    EXPECT_EQ(drives[1].mountPoint, "/mnt/a/b");
    // Mount 42 is the last line of the table but the second drive: /mnt/a/b keeps the place where
    // the table first names it, and the id shows that the inner mount answers there.
    EXPECT_EQ(drives[1].mountId, 42u);
}

TEST(HiddenMounts, RealFileSystemsBesideTheKernelsTreesAreDrives) {
    // OSTree systems mount their physical root at /sysroot; /system is a volume of its own here.
    EXPECT_EQ(DriveRootsOf(testing::ReadSample("mountinfo_ostree.txt")),
              (std::vector<std::string>{"/", "/sysroot", "/etc", "/usr", "/var", "/boot",
                                        "/var/home", "/system"}));
}

}  // namespace
}  // namespace keyloom::posix
