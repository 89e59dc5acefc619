#include "platform/posix/volume_identity.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/platform/posix/samples.h"

namespace keyloom::posix {

void PrintTo(const VolumeIdentity& identity, std::ostream* out) {
    *out << "{uuid " << ::testing::PrintToString(identity.uuid) << ", label "
         << ::testing::PrintToString(identity.label) << "}";
}

namespace {

using testing::ReadSample;

TEST(VolumeIdentityFromUdevData, ReadsTheRecordsOfUdev) {
    struct Case {
        const char* sample;
        std::optional<VolumeIdentity> identity;
    };
    const Case cases[] = {
        {"udev_data_usb_fat.txt", VolumeIdentity{"1A2B-3C4D", "My Disk"}},
        // ID_FS_UUID_SUB names the device within a multi-device btrfs, not the file system.
        {"udev_data_btrfs_root.txt",
         VolumeIdentity{"8f3c2d1e-4b5a-4c6d-9e8f-0a1b2c3d4e5f", std::nullopt}},
        {"udev_data_whole_disk.txt", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        EXPECT_EQ(VolumeIdentityFromUdevData(ReadSample(c.sample)), c.identity);
    }
}

TEST(VolumeIdentityFromUdevData, TakesWhatTheRecordHas) {
    struct Case {
        const char* text;
        std::optional<VolumeIdentity> identity;
    };
    const Case cases[] = {
        // udev versions that write no encoded values.
        {"E:ID_FS_UUID=0000-0012\nE:ID_FS_LABEL=OLD_LABEL\n",
         VolumeIdentity{"0000-0012", "OLD_LABEL"}},
        {"E:ID_FS_LABEL_ENC=Caf\xc3\xa9\\x20au\\x20lait",
         VolumeIdentity{std::nullopt, "Caf\xc3\xa9 au lait"}},
        // Probed, and the file system has neither.
        {"E:ID_FS_TYPE=squashfs\nE:ID_FS_USAGE=filesystem\n", VolumeIdentity{}},
        {"E:ID_FS_TYPE=\nE:ID_FS_UUID=\nE:ID_FS_LABEL=\n", std::nullopt},
        {"S:disk/by-label/DATA\nS:disk/by-uuid/1A2B-3C4D\n", std::nullopt},
        {"E:ID_FS_UUID\nX:ID_FS_LABEL=DATA\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VolumeIdentityFromUdevData(c.text), c.identity);
    }
}

}  // namespace
}  // namespace keyloom::posix
