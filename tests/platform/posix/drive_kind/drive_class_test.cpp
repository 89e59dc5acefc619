/*
 * Checks how a mounted file system is sorted into a drive type, using tables of made-up facts so
 * that no real disk is needed. DiskFactsFromSysfs turns a disk's name and two short texts into a
 * removable and an optical flag, IsNetworkFilesystem judges a type name, and DriveTypeFromFacts
 * makes one answer out of a type name and flags like these. Each row is one independent case, and
 * a failure prints which one it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/posix/drive_kind/disk_facts.h"
#include "platform/posix/drive_kind/drive_class.h"

namespace keyloom::posix {
namespace {

TEST(DriveTypeFromFacts, ByFilesystemAndDisk) {
    struct Case {
        const char* what;
        // The rows fill this in order: file system type, whether a block device backs it,
        // removable, optical, and whether it is the root.
        DriveFacts facts;
        std::uint32_t expected;
    };
    // The rows settle which fact wins when several apply. A network type beats being the root, so
    // nfs at the root stays kRemote, while an otherwise unknown type at the root is kFixed. The
    // types iso9660 and udf give kCdRom even without the optical flag.
    const Case cases[] = {
        {"ext4 disk", {"ext4", true, false, false, false}, drive_type::kFixed},
        {"ext4 root", {"ext4", true, false, false, true}, drive_type::kFixed},
        {"overlay root of a container", {"overlay", false, false, false, true}, drive_type::kFixed},
        {"overlay elsewhere", {"overlay", false, false, false, false}, drive_type::kFixed},
        {"zfs dataset", {"zfs", false, false, false, false}, drive_type::kFixed},
        {"root of unknown kind", {"rootfs", false, false, false, true}, drive_type::kFixed},
        {"nfs", {"nfs", false, false, false, false}, drive_type::kRemote},
        {"nfs4", {"nfs4", false, false, false, false}, drive_type::kRemote},
        {"cifs", {"cifs", false, false, false, false}, drive_type::kRemote},
        {"sshfs", {"fuse.sshfs", false, false, false, false}, drive_type::kRemote},
        {"9p share", {"9p", false, false, false, false}, drive_type::kRemote},
        {"nfs root", {"nfs", false, false, false, true}, drive_type::kRemote},
        {"tmpfs", {"tmpfs", false, false, false, false}, drive_type::kRamDisk},
        {"ramfs", {"ramfs", false, false, false, false}, drive_type::kRamDisk},
        {"iso9660 on a stick", {"iso9660", true, true, false, false}, drive_type::kCdRom},
        {"udf image on a loop device", {"udf", true, false, false, false}, drive_type::kCdRom},
        {"vfat on an optical drive", {"vfat", true, true, true, false}, drive_type::kCdRom},
        {"vfat stick", {"vfat", true, true, false, false}, drive_type::kRemovable},
        {"exfat card", {"exfat", true, true, false, false}, drive_type::kRemovable},
        {"vfat on a fixed disk", {"vfat", true, false, false, false}, drive_type::kFixed},
        {"removable flag without a block device",
         {"fuse", false, true, true, false},
         drive_type::kUnknown},
        {"plain fuse", {"fuse", false, false, false, false}, drive_type::kUnknown},
        {"squashfs without a device",
         {"squashfs", false, false, false, false},
         drive_type::kUnknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DriveTypeFromFacts(c.facts), c.expected) << c.what;
    }
}

TEST(IsNetworkFilesystem, KnowsNetworkAndLocalTypes) {
    for (const char* type :
         {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "ceph", "glusterfs",
          "fuse.glusterfs", "davfs", "fuse.davfs2", "afs", "ncpfs", "lustre"}) {
        EXPECT_TRUE(IsNetworkFilesystem(type)) << type;
    }
    // The whole name has to match: nfsd begins like nfs but is the kernel's interface to its own
    // NFS server, and plain fuse says nothing about a network.
    for (const char* type : {"ext4", "fuse", "fuseblk", "nfsd", "tmpfs", ""}) {
        EXPECT_FALSE(IsNetworkFilesystem(type)) << type;
    }
}

TEST(DiskFactsFromSysfs, ReadsRemovableAndOptical) {
    struct Case {
        const char* diskName;
        const char* removable;
        const char* scsiType;
        bool expectRemovable;
        bool expectOptical;
    };
    // Either sign is enough for optical: sr1 has no type text and is known by its name, sdc by its
    // type 5. Numbers are compared whole, so 10 is not 1 and 15 is not 5, and blanks around them
    // do not count. An empty text leaves its flag to the other signs, or false.
    const Case cases[] = {
        {"sda", "0\n", "0\n", false, false},   {"sdb", "1\n", "0\n", true, false},
        {"sr0", "1\n", "5\n", true, true},     {"sr1", "1\n", "", true, true},
        {"sdc", "0\n", "5\n", false, true},  // a USB optical drive
        {"vda", "0\n", "", false, false},      {"mmcblk0", "", "", false, false},
        {"sdd", "10\n", "15\n", false, false}, {"nvme0n1", "  1  \n", "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diskName);
        const DiskFacts facts = DiskFactsFromSysfs(c.diskName, c.removable, c.scsiType);
        EXPECT_EQ(facts.removable, c.expectRemovable);
        EXPECT_EQ(facts.optical, c.expectOptical);
    }
}

}  // namespace
}  // namespace keyloom::posix
