/*
 * Checks the way from the text of the kernel's mountinfo table to a list of drives. ParseMountInfo
 * makes an entry of each line that has the right shape and decodes its escapes, whatever the file
 * system; DriveMounts then leaves out the kernel's own interfaces and keeps storage.
 * IsPseudoFilesystem is checked by itself with the type names that tell the two apart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/posix/mounts/drive_roots.h"
#include "platform/posix/mounts/mountinfo.h"
#include "tests/platform/posix/samples.h"

namespace keyloom::posix {
namespace {

using testing::ReadSample;

// The result points into mounts, so it holds only as long as that vector lives unchanged. It is
// null when no entry has the id.
const MountEntry* FindById(const std::vector<MountEntry>& mounts, std::uint32_t id) {
    for (const auto& mount : mounts) {
        if (mount.mountId == id) {
            return &mount;
        }
    }
    return nullptr;
}

// Keeps the order of the entries, so comparing the result checks the order too.
std::vector<std::string> MountPoints(const std::vector<MountEntry>& mounts) {
    std::vector<std::string> points;
    for (const auto& mount : mounts) {
        points.push_back(mount.mountPoint);
    }
    return points;
}

TEST(ParseMountInfo, ReadsEveryFieldAndDecodesEscapes) {
    const auto mounts = ParseMountInfo(ReadSample("mountinfo_desktop.txt"));
    // Parsing drops nothing for its type: of these 38 entries, 15 are left as drives in the
    // DriveMounts test below.
    ASSERT_EQ(mounts.size(), 38u);

    struct Expected {
        std::uint32_t mountId;
        std::uint32_t parentId;
        DeviceNumber device;
        // The directory of the file system that is mounted, which is not always its top: mount 92
        // shows /user/shared of its disk at /srv/shared.
        const char* root;
        std::string mountPoint;
        const char* fsType;
        const char* source;
    };
    // Blanks separate the fields, so the kernel writes a blank, tab, newline or backslash inside
    // one as octal \040, \011, \012 or \134. The values here are the decoded ones. Mount 100 has
    // an empty source and must still be read.
    const Expected cases[] = {
        {28, 1, {8, 2}, "/", "/", "ext4", "/dev/sda2"},
        {90, 28, {11, 0}, "/", "/media/user/Ubuntu 22.04 LTS amd64", "iso9660", "/dev/sr0"},
        {92, 62, {8, 3}, "/user/shared", "/srv/shared", "ext4", "/dev/sda3"},
        {93, 28, {0, 50}, "/", "/mnt/odd\ttab\nnewline\\backslash", "tmpfs", "none"},
        {70, 28, {0, 40}, "/", "/mnt/nas", "nfs4", "nas.local:/export/media"},
        {81, 80, {0, 46}, "/", "/run/user/1000/gvfs", "fuse.gvfsd-fuse", "gvfsd-fuse"},
        {100, 28, {0, 55}, "/", "/mnt/no source", "tmpfs", ""},
        // An escape that ends the field is decoded like any other.
        {101, 28, {0, 56}, "/", "/mnt/ends ", "tmpfs", "tmpfs"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.mountId);
        const MountEntry* mount = FindById(mounts, expected.mountId);
        ASSERT_NE(mount, nullptr);
        EXPECT_EQ(mount->parentId, expected.parentId);
        EXPECT_EQ(mount->device, expected.device);
        EXPECT_EQ(mount->root, expected.root);
        EXPECT_EQ(mount->mountPoint, expected.mountPoint);
        EXPECT_EQ(mount->fsType, expected.fsType);
        EXPECT_EQ(mount->source, expected.source);
    }
}

TEST(ParseMountInfo, PassesOverLinesWithoutTheMountinfoShape) {
    const auto mounts = ParseMountInfo(ReadSample("mountinfo_damaged.txt"));
    // Comparing the whole list, and not just looking for these two, shows that no half-read line
    // becomes an entry.
    EXPECT_EQ(MountPoints(mounts), (std::vector<std::string>{"/", "/mnt/last"}));
}

TEST(DriveMounts, ListsRealFilesystemsOnceInKernelOrder) {
    const auto drives = DriveMounts(ParseMountInfo(ReadSample("mountinfo_desktop.txt")));
    // The table's order is kept and not sorted, so /run stands before the root. A place that is
    // mounted twice, like /dev/shm, appears once.
    const std::vector<std::string> expected = {
        "/run",
        "/",
        "/dev/shm",
        "/boot/efi",
        "/home",
        "/mnt/nas",
        "/run/user/1000",
        "/media/user/Ubuntu 22.04 LTS amd64",
        "/media/user/USB STICK",
        "/srv/shared",
        "/mnt/odd\ttab\nnewline\\backslash",
        "/mnt/share",
        "/mnt/backup",
        "/mnt/no source",
        "/mnt/ends ",
    };
    EXPECT_EQ(MountPoints(drives), expected);
}

TEST(DriveMounts, LeavesOutKernelTreesOfAContainer) {
    const auto drives = DriveMounts(ParseMountInfo(ReadSample("mountinfo_container.txt")));
    // A mount point need not be a directory: three files under /etc are listed too. Leaving such
    // places out is up to the predicate given to DriveSnapshot.
    const std::vector<std::string> expected = {
        "/", "/dev", "/dev/shm", "/etc/resolv.conf", "/etc/hostname", "/etc/hosts", "/work",
    };
    EXPECT_EQ(MountPoints(drives), expected);
    // The comparison above lets the test go on after a failure, and front must not be called on an
    // empty vector.
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front().fsType, "overlay");
}

TEST(IsPseudoFilesystem, KnowsInterfacesFromStorage) {
    for (const char* type :
         {"proc",        "sysfs",      "cgroup",    "cgroup2",     "devpts",     "devtmpfs",
          "mqueue",      "debugfs",    "tracefs",   "securityfs",  "pstore",     "bpf",
          "configfs",    "fusectl",    "hugetlbfs", "binfmt_misc", "efivarfs",   "autofs",
          "nsfs",        "rpc_pipefs", "selinuxfs", "smackfs",     "fuse.lxcfs", "fuse.gvfsd-fuse",
          "fuse.portal", "binder"}) {
        EXPECT_TRUE(IsPseudoFilesystem(type)) << type;
    }
    // The full name decides: fuse.portal is an interface, but plain fuse and fuse.sshfs are not
    // counted as one, and procfs is not the type name proc.
    for (const char* type :
         {"ext4", "tmpfs", "overlay", "nfs4", "vfat", "fuse.sshfs", "fuse", "procfs", ""}) {
        EXPECT_FALSE(IsPseudoFilesystem(type)) << type;
    }
}

}  // namespace
}  // namespace keyloom::posix
