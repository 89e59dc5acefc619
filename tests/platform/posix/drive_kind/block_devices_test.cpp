/*
 * Tests how a device number is traced through sysfs to the facts of its disk, and how these
 * combine with a mount entry into a drive type. A fixture builds a small sysfs tree in a scratch
 * directory, and its root is passed to the functions under test in place of the machine's own.
 * ReadDiskFacts is checked alone first; MountedDriveType is then checked on the same devices, with
 * mount entries that steer the result.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/posix/drive_kind/block_devices.h"
#include "tests/platform/posix/scratch_directory.h"

namespace keyloom::posix {
namespace {

namespace fs = std::filesystem;

using testing::ScratchDirectory;

// Creates the missing parent directories, so a test can name a deep path directly. The temporary
// stream closes at the end of the statement, and the text is on disk before anything reads it.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A sysfs tree shaped like the kernel's: /sys/dev/block/MAJ:MIN links into /sys/devices, with
// partitions as subdirectories of their disk.
class FakeSysfs : public ::testing::Test {
  protected:
    // Runs before each test on a fresh fixture, so no test sees another's tree. The assertion
    // stops the setup when there is no scratch directory, since an empty path would make root() a
    // relative "sys" in the current directory.
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        const fs::path devices = root() / "devices";
        const fs::path usbDisk = devices / "pci0000:00" / "usb2" / "block" / "sdb";
        WriteFile(usbDisk / "removable", "1\n");
        WriteFile(usbDisk / "device" / "type", "0\n");
        WriteFile(usbDisk / "sdb1" / "partition", "1\n");
        // The partition says 0 while its disk says 1. Reading the partition's own file would give
        // the wrong answer for 8:17, which must report the whole disk.
        WriteFile(usbDisk / "sdb1" / "removable", "0\n");

        const fs::path optical = devices / "pci0000:00" / "ata2" / "block" / "sr0";
        WriteFile(optical / "removable", "1\n");
        WriteFile(optical / "device" / "type", "5\n");

        // Optical but not removable, so the optical fact has to come from the device type and
        // cannot be inferred from the removable flag.
        const fs::path usbOptical = devices / "pci0000:00" / "usb3" / "block" / "sdc";
        WriteFile(usbOptical / "removable", "0\n");
        WriteFile(usbOptical / "device" / "type", "5\n");

        // This disk has no device/type file. That must count as not optical and not make the
        // lookup fail.
        const fs::path virtio = devices / "pci0000:00" / "virtio1" / "block" / "vda";
        WriteFile(virtio / "removable", "0\n");
        WriteFile(virtio / "vda2" / "partition", "2\n");

        const fs::path links = root() / "dev" / "block";
        fs::create_directories(links);
        // The targets are relative to the directory holding the link: from sys/dev/block, two
        // steps up lead to sys, where devices lies.
        Link(links / "8:16", "../../devices/pci0000:00/usb2/block/sdb");
        Link(links / "8:17", "../../devices/pci0000:00/usb2/block/sdb/sdb1");
        Link(links / "11:0", "../../devices/pci0000:00/ata2/block/sr0");
        Link(links / "8:32", "../../devices/pci0000:00/usb3/block/sdc");
        Link(links / "254:2", "../../devices/pci0000:00/virtio1/block/vda/vda2");
        // The target is never created, and making a symlink does not require it to exist.
        Link(links / "8:48", "../../devices/gone/block/sdd");
    }

    // The standard function takes the target first; this helper takes the link first, so that the
    // calls above read from number to disk.
    static void Link(const fs::path& link, const fs::path& target) {
        fs::create_directory_symlink(target, link);
    }

    fs::path root() const { return scratch_.path() / "sys"; }

  private:
    ScratchDirectory scratch_;
};

// A known disk with both facts false, such as 254:2, is a different answer from no facts at all,
// as for 8:48 and 0:42.
TEST_F(FakeSysfs, ReadDiskFactsLooksAtTheWholeDisk) {
    struct Case {
        DeviceNumber device;
        std::optional<DiskFacts> expected;
    };
    const Case cases[] = {
        {{8, 16}, DiskFacts{true, false}},
        {{8, 17}, DiskFacts{true, false}},  // a partition of the removable disk
        {{11, 0}, DiskFacts{true, true}},
        {{8, 32}, DiskFacts{false, true}},
        {{254, 2}, DiskFacts{false, false}},
        {{8, 48}, std::nullopt},  // a link that leads nowhere
        {{0, 42}, std::nullopt},  // an anonymous device of a virtual filesystem
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.device.major) + ":" + std::to_string(c.device.minor));
        const auto facts = ReadDiskFacts(root().native(), c.device);
        // Has to be an ASSERT: the lines below read c.expected whenever facts is set, which is
        // valid only if both agree.
        ASSERT_EQ(facts.has_value(), c.expected.has_value());
        if (facts) {
            EXPECT_EQ(facts->removable, c.expected->removable);
            EXPECT_EQ(facts->optical, c.expected->optical);
        }
    }
}

// How a drive's type is put together from its mount entry and the disk's facts in sysfs, for
// mounts whose source is no device node here, as in a container or with a root from
// /dev/root: the device number of mountinfo leads to the disk.
TEST_F(FakeSysfs, MountedDriveTypeFollowsItsDiskInSysfs) {
    struct Case {
        const char* what;
        MountEntry mount;
        std::uint32_t type;
    };
    // A device node's path that names nothing, whatever this machine has in /dev.
    const std::string devRoot = (root().parent_path() / "dev" / "root").native();
    // Device 8:48 has no facts in either of its rows, yet the root from devRoot is fixed and the
    // mount from "gone" is unknown, so the mount entry decides there. Device 11:0 is both
    // removable and optical and must come out as a CD-ROM. The tmpfs and nfs4 devices have no link
    // in the tree, so their types rest on the mount entry.
    const Case cases[] = {
        {"a container's bind mount of a virtio partition",
         {.device = {254, 2},
          .root = "/",
          .mountPoint = "/data",
          .fsType = "ext4",
          .source = devRoot},
         drive_type::kFixed},
        {"the root from /dev/root, its disk unknown to sysfs",
         {.device = {8, 48}, .root = "/", .mountPoint = "/", .fsType = "ext4", .source = devRoot},
         drive_type::kFixed},
        {"a USB stick's partition",
         {.device = {8, 17},
          .root = "/",
          .mountPoint = "/media/stick",
          .fsType = "vfat",
          .source = "overlay"},
         drive_type::kRemovable},
        {"a disc in an optical drive",
         {.device = {11, 0},
          .root = "/",
          .mountPoint = "/media/cd",
          .fsType = "iso9660",
          .source = "cd"},
         drive_type::kCdRom},
        {"a disc in a USB optical drive",
         {.device = {8, 32},
          .root = "/",
          .mountPoint = "/media/dvd",
          .fsType = "udf",
          .source = "dvd"},
         drive_type::kCdRom},
        {"a device sysfs does not know",
         {.device = {8, 48},
          .root = "/",
          .mountPoint = "/mnt/gone",
          .fsType = "ext4",
          .source = "gone"},
         drive_type::kUnknown},
        {"memory",
         {.device = {0, 30},
          .root = "/",
          .mountPoint = "/tmp",
          .fsType = "tmpfs",
          .source = "tmpfs"},
         drive_type::kRamDisk},
        {"a share",
         {.device = {0, 40},
          .root = "/",
          .mountPoint = "/mnt/nas",
          .fsType = "nfs4",
          .source = "nas:/export"},
         drive_type::kRemote},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Passing the fake root keeps the result independent of the disks this machine has.
        EXPECT_EQ(MountedDriveType(c.mount, {c.mount.device, false}, root().native()), c.type);
    }
}

// Uses no fixture, since the point is a root that does not exist. The result must be empty, not
// facts that are merely false.
TEST(ReadDiskFacts, FailsWithoutSysfs) {
    EXPECT_FALSE(ReadDiskFacts("/nonexistent-sysfs", {8, 0}).has_value());
}

}  // namespace
}  // namespace keyloom::posix
