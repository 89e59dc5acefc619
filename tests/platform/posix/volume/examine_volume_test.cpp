#include "platform/posix/volume/examine_volume.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace keyloom::posix {
namespace {

namespace fs = std::filesystem;

TEST(ExamineVolume, FindsWhatTheCallsHereSay) {
    const VolumeFacts root = ExaminePlace({"/", "server:/export", {0, 45}});
    struct statvfs direct {};
    ASSERT_EQ(::statvfs("/", &direct), 0);
    EXPECT_TRUE(root.pointExamined);
    EXPECT_TRUE(root.pointIsDirectory);
    ASSERT_TRUE(root.sizesKnown);
    EXPECT_EQ(root.blocks, direct.f_blocks);
    EXPECT_EQ(root.fragmentSize, direct.f_frsize);
    EXPECT_EQ(root.nameMax, direct.f_namemax);
    EXPECT_FALSE(ExamineDevice({"/", "server:/export", {0, 45}}).sourceIsBlockDevice);

    const VolumeQuestion file = {"/dev/null", "/dev/null", {0, 5}};
    EXPECT_TRUE(ExaminePlace(file).pointExamined);
    EXPECT_FALSE(ExaminePlace(file).pointIsDirectory);
    EXPECT_FALSE(ExamineDevice(file).sourceIsBlockDevice)
        << "a character device is no volume's device";
    const VolumeFacts unasked = ExaminePlace({"/dev/null", "/dev/null", {0, 5}, false});
    EXPECT_FALSE(unasked.pointExamined) << "the type of a whole file system's point is not asked";
    EXPECT_TRUE(unasked.sizesKnown);

    const VolumeQuestion missing = {"/keyloom/no such mount point", "/nowhere", {0, 9}};
    EXPECT_FALSE(ExaminePlace(missing).pointExamined);
    EXPECT_FALSE(ExaminePlace(missing).sizesKnown);
    const VolumeFacts nothing = ExamineDevice(missing);
    EXPECT_FALSE(nothing.sourceIsBlockDevice);
    EXPECT_STREQ(nothing.uuid, "");
    EXPECT_STREQ(nothing.label, "");
}

// The first block device node under /dev, where the system has one.
std::optional<fs::path> AnyBlockDevice() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/dev", error)) {
        struct stat status {};
        if (::lstat(entry.path().c_str(), &status) == 0 && S_ISBLK(status.st_mode)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

TEST(ExamineVolume, TakesTheDeviceFromASourceThatIsADeviceNode) {
    const auto device = AnyBlockDevice();
    if (!device) {
        GTEST_SKIP() << "no block device node in /dev";
    }
    struct stat status {};
    ASSERT_EQ(::stat(device->c_str(), &status), 0);
    const VolumeFacts facts = ExamineDevice({"/", device->native(), {0, 45}});
    EXPECT_TRUE(facts.sourceIsBlockDevice);
    EXPECT_EQ(facts.sourceDevice, (DeviceNumber{major(status.st_rdev), minor(status.st_rdev)}));
}

TEST(VolumeQuestion, GoesThroughItsEncodingWhole) {
    const VolumeQuestion questions[] = {
        {"/", "/dev/sda2", {8, 2}, false},
        {"/mnt/odd\ttab\nnewline \\x20", "", {0, 4294967295u}, true},
    };
    std::string text;
    for (const auto& question : questions) {
        text += EncodeQuestion(question);
    }
    std::string_view rest = text;
    for (const auto& question : questions) {
        VolumeQuestion decoded;
        ASSERT_TRUE(DecodeQuestion(rest, decoded));
        EXPECT_EQ(decoded.mountPoint, question.mountPoint);
        EXPECT_EQ(decoded.source, question.source);
        EXPECT_EQ(decoded.device, question.device);
        EXPECT_EQ(decoded.examinePoint, question.examinePoint);
    }
    EXPECT_TRUE(rest.empty());
    VolumeQuestion decoded;
    for (const std::string_view cut : {std::string_view(text).substr(0, 5),
                                       std::string_view("\0x\0"
                                                        "8:1\0",
                                                        7),
                                       std::string_view("/\0x\0"
                                                        "8-1\0",
                                                        8)}) {
        std::string_view left = cut;
        EXPECT_FALSE(DecodeQuestion(left, decoded));
        EXPECT_EQ(left, cut) << "a text that holds no whole question is left as it was";
    }
}

}  // namespace
}  // namespace keyloom::posix
