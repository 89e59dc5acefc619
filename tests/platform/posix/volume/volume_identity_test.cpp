#include "platform/posix/volume/volume_identity.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix/volume/volume_serial.h"
#include "tests/platform/posix/samples.h"
#include "tests/platform/posix/scratch_directory.h"
#include "tests/platform/posix/volume_images.h"

namespace keyloom::posix {

void PrintTo(const VolumeIdentity& identity, std::ostream* out) {
    *out << "{uuid " << ::testing::PrintToString(identity.uuid) << ", label "
         << ::testing::PrintToString(identity.label) << "}";
}

namespace {

namespace fs = std::filesystem;
using testing::MakeVolumeImage;
using testing::ReadSample;
using testing::RunTool;
using testing::ScratchDirectory;
using testing::ToolCommand;

constexpr const char* kExt4Uuid = "1a2b3c4d-5e6f-4a1b-8c2d-3e4f5a6b7c8d";
const VolumeIdentity kExt4Identity{kExt4Uuid, "KEYLOOMX"};

// Images made at test time in a directory of their own.
class VolumeImages : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }

    fs::path MakeImage(const std::string& name, std::vector<std::string> mkfs) {
        const fs::path image = scratch_.path() / name;
        MakeVolumeImage(image, std::move(mkfs));
        return image;
    }

    fs::path MakeExt4Image() {
        return MakeImage("ext4.img", {"mkfs.ext4", "-q", "-L", "KEYLOOMX", "-U", kExt4Uuid});
    }

    const fs::path& scratch() const { return scratch_.path(); }

  private:
    ScratchDirectory scratch_;
};

// The properties of a listing as `udevadm info --query=property` writes it, one NAME=value a
// line.
UdevProperty PropertiesOf(const std::string& listing) {
    std::map<std::string, std::string, std::less<>> properties;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            properties[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return [properties](const char* name) -> std::optional<std::string> {
        const auto found = properties.find(std::string_view(name));
        return found != properties.end() ? std::optional(found->second) : std::nullopt;
    };
}

TEST(DecodeUdevLinkName, DecodesHexEscapesOnly) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"DATA", "DATA"},
        {"My\\x20Passport", "My Passport"},
        {"a\\x2fb", "a/b"},
        {"back\\x5cslash", "back\\slash"},
        {"\\x5cx20", "\\x20"},  // an escaped backslash does not start another escape
        {"Caf\xc3\xa9", "Caf\xc3\xa9"},
        {"\\xff", "\xff"},
        {"end\\x2", "end\\x2"},
        {"bad\\xzz", "bad\\xzz"},
        {"\\n", "\\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeUdevLinkName(c.name), c.text) << c.name;
    }
}

TEST(VolumeIdentityFromUdevProperties, ReadsWhatUdevKnowsOfRealDevices) {
    struct Case {
        const char* sample;
        std::optional<VolumeIdentity> identity;
    };
    const Case cases[] = {
        {"udev_properties_usb_fat.txt", VolumeIdentity{"1A2B-3C4D", "My Disk"}},
        // ID_FS_UUID_SUB names the device within a multi-device btrfs, not the file system.
        {"udev_properties_btrfs_root.txt",
         VolumeIdentity{"8f3c2d1e-4b5a-4c6d-9e8f-0a1b2c3d4e5f", std::nullopt}},
        {"udev_properties_whole_disk.txt", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        EXPECT_EQ(VolumeIdentityFromUdevProperties(PropertiesOf(ReadSample(c.sample))), c.identity);
    }
}

TEST(VolumeIdentityFromUdevProperties, TakesWhatThePropertiesHave) {
    struct Case {
        const char* listing;
        std::optional<VolumeIdentity> identity;
    };
    const Case cases[] = {
        // udev versions that set no encoded values.
        {"ID_FS_UUID=0000-0012\nID_FS_LABEL=OLD_LABEL\n", VolumeIdentity{"0000-0012", "OLD_LABEL"}},
        {"ID_FS_LABEL_ENC=Caf\xc3\xa9\\x20au\\x20lait",
         VolumeIdentity{std::nullopt, "Caf\xc3\xa9 au lait"}},
        // Probed, and the file system has neither.
        {"ID_FS_TYPE=squashfs\nID_FS_USAGE=filesystem\n", VolumeIdentity{}},
        {"ID_FS_TYPE=\nID_FS_UUID=\nID_FS_LABEL=\nID_FS_LABEL_ENC=\n", std::nullopt},
        {"DEVLINKS=/dev/disk/by-label/DATA /dev/disk/by-uuid/1A2B-3C4D\n", std::nullopt},
        {"ID_FS_UUID_SUB=1A2B-3C4D\nID_PART_ENTRY_NAME=DATA\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listing);
        EXPECT_EQ(VolumeIdentityFromUdevProperties(PropertiesOf(c.listing)), c.identity);
    }
}

// A machine where udev does not run.
std::optional<VolumeIdentity> NoUdev(DeviceNumber) {
    return std::nullopt;
}

TEST_F(VolumeImages, ProbeReadsTheFileSystemsOwnIdentity) {
    struct Case {
        const char* name;
        std::vector<std::string> mkfs;
        VolumeIdentity identity;
        std::optional<std::uint32_t> serial;
    };
    const Case cases[] = {
        {"ext4.img",
         {"mkfs.ext4", "-q", "-L", "KEYLOOMX", "-U", kExt4Uuid},
         kExt4Identity,
         0x1A2B3C4Du},
        {"ext4-unlabelled.img",
         {"mkfs.ext4", "-q", "-U", "0000002a-0000-4000-8000-000000000000"},
         {"0000002a-0000-4000-8000-000000000000", std::nullopt},
         0x0000002Au},
        {"fat.img",
         {"mkfs.vfat", "-n", "MY DISK", "-i", "C0DE1234"},
         {"C0DE-1234", "MY DISK"},
         0xC0DE1234u},
        // The boot sector says "NO NAME", which stands for no label.
        {"fat-unlabelled.img",
         {"mkfs.vfat", "-i", "1A2B3C4D"},
         {"1A2B-3C4D", std::nullopt},
         0x1A2B3C4Du},
        {"zeros.img", {}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VolumeIdentity identity = ProbeVolumeIdentity(MakeImage(c.name, c.mkfs).native());
        EXPECT_EQ(identity, c.identity);
        EXPECT_EQ(identity.uuid ? SerialFromUuid(*identity.uuid) : std::nullopt, c.serial);
    }
}

TEST_F(VolumeImages, ProbeGivesNothingForWhatCannotBeOpened) {
    fs::path unreadable = scratch() / "node";
    if (::geteuid() == 0) {
        // File modes do not stop root; a node of a number that no driver serves does.
        if (::mknod(unreadable.c_str(), S_IFBLK | 0600, makedev(0, 4095)) != 0) {
            GTEST_SKIP() << "cannot make a device node here";
        }
    } else {
        unreadable = MakeExt4Image();
        ASSERT_EQ(ProbeVolumeIdentity(unreadable.native()), kExt4Identity);
        fs::permissions(unreadable, fs::perms::none);
    }
    for (const fs::path& path : {unreadable, scratch(), scratch() / "missing"}) {
        SCOPED_TRACE(path.native());
        EXPECT_EQ(ProbeVolumeIdentity(path.native()), VolumeIdentity{});
        EXPECT_EQ(ReadVolumeIdentity(NoUdev, {8, 1}, path.native()), VolumeIdentity{});
    }
}

TEST_F(VolumeImages, ReadTakesWhatUdevKnowsBeforeTheDevice) {
    const fs::path image = MakeExt4Image();
    // udev as it answers for the partition of a USB stick (8:17) and for the whole disk (8:16).
    const UdevIdentityQuery udev = [](DeviceNumber device) -> std::optional<VolumeIdentity> {
        const char* sample = device.major != 8    ? nullptr
                             : device.minor == 17 ? "udev_properties_usb_fat.txt"
                             : device.minor == 16 ? "udev_properties_whole_disk.txt"
                                                  : nullptr;
        return sample != nullptr
                   ? VolumeIdentityFromUdevProperties(PropertiesOf(ReadSample(sample)))
                   : std::nullopt;
    };
    struct Case {
        const char* title;
        UdevIdentityQuery udev;
        DeviceNumber device;
        VolumeIdentity identity;
    };
    const Case cases[] = {
        {"udev's answer", udev, {8, 17}, {"1A2B-3C4D", "My Disk"}},
        {"udev found no file system there", udev, {8, 16}, kExt4Identity},
        {"udev knows nothing of the device", udev, {8, 18}, kExt4Identity},
        {"no udev", NoUdev, {8, 17}, kExt4Identity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(ReadVolumeIdentity(c.udev, c.device, image.native()), c.identity);
    }
}

// An image attached to a free loop device, read only, for as long as the object lives.
class LoopDevice {
  public:
    explicit LoopDevice(const fs::path& image) {
        const std::string command =
            ToolCommand({"losetup", "--find", "--show", "--read-only", image.native()});
        const std::unique_ptr<FILE, int (*)(FILE*)> output(::popen(command.c_str(), "r"), ::pclose);
        char line[256] = {};
        if (output && std::fgets(line, sizeof line, output.get()) != nullptr) {
            node_ = line;
            if (!node_.empty() && node_.back() == '\n') {
                node_.pop_back();
            }
        }
    }
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;
    ~LoopDevice() {
        if (!node_.empty()) {
            RunTool({"losetup", "--detach", node_});
        }
    }
    const std::string& node() const { return node_; }

  private:
    std::string node_;
};

TEST_F(VolumeImages, ReadFindsTheNodeOfTheDeviceNumber) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "attaching a loop device needs root";
    }
    const LoopDevice loop(MakeExt4Image());
    struct stat status {};
    if (loop.node().empty() || ::stat(loop.node().c_str(), &status) != 0) {
        GTEST_SKIP() << "no loop device could be attached";
    }
    const DeviceNumber device{major(status.st_rdev), minor(status.st_rdev)};
    EXPECT_EQ(ReadVolumeIdentity(NoUdev, device, std::nullopt), kExt4Identity);
}

}  // namespace
}  // namespace keyloom::posix
