#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/posix/mounts/mountinfo.h"

namespace keyloom::posix {

// Everything a report learns of one mount by looking at its paths and its device: the calls
// that may wait for good on a file system whose server is gone, made by the volume probe
// (volume_probes.h) rather than by the program. The probe tells it in two records, first what
// the mount point shows, then what the mount's device shows, each as soon as it has it, so that a
// device that never answers (a loop device whose file lies on a share that is gone) still lets
// the sizes through. A record travels as one message, so its texts have room of fixed size: more
// than any file system's label or UUID takes.
struct VolumeFacts {
    enum class Part : std::uint8_t {
        kPlace,   // the mount point's fields below
        kDevice,  // the device's fields below
        kSlow,    // nothing but that the question is taking long: its mount may never answer
    };
    std::uint32_t batch = 0;  // the list of questions it answers
    std::uint32_t index = 0;  // of the mount in that list
    Part part = Part::kPlace;
    // Which parts have come in: set by the asker as it puts the records of a mount together.
    bool placeAnswered = false;
    bool deviceAnswered = false;

    bool pointExamined = false;  // the cached attributes of the mount point answered
    bool pointIsDirectory = false;
    bool sizesKnown = false;  // statfs of the mount point answered; the counts are its own
    std::uint64_t blocks = 0;
    std::uint64_t freeBlocks = 0;
    std::uint64_t availableBlocks = 0;
    std::uint64_t fragmentSize = 0;
    std::uint64_t nameMax = 0;

    bool sourceIsBlockDevice = false;  // the source names a block device node
    DeviceNumber sourceDevice;
    // The volume's UUID and label, each a NUL-terminated text, empty when it has none.
    char uuid[64] = {};
    char label[256] = {};
};

static_assert(std::is_trivially_copyable_v<VolumeFacts>);

// Puts the part that a record carries into what is known of its mount.
void TakePart(const VolumeFacts& record, VolumeFacts& known);

// What the probe is asked of one mount: where it is mounted, the source the mount names and
// the device number the kernel gives it.
struct VolumeQuestion {
    std::string mountPoint;
    std::string source;
    DeviceNumber device;
    // Whether the mount point's type is asked. A mount of a whole file system has its root, a
    // directory, there; only a bind mount of part of one may have a file there.
    bool examinePoint = true;
};

// The probe's questions come a list at a time: a message that says how many questions follow,
// then messages of whole questions, one after another. Its records come a few to a message, so
// that the messages cost fewer system calls than the calls they report on.
struct QuestionList {
    std::uint32_t batch = 0;
    std::uint32_t count = 0;
};
static_assert(std::is_trivially_copyable_v<QuestionList>);
inline constexpr std::size_t kQuestionMessageSize = 32 * 1024;
inline constexpr std::size_t kRecordsPerMessage = 32;

// A question as the probe reads it: the mount point, the source and the device number as
// "MAJ:MIN", each closed by a NUL. No mount point is empty, and none of the texts can hold a NUL.
std::string EncodeQuestion(const VolumeQuestion& question);

// Takes the first whole question off the front of a text; false, leaving the text, when it does
// not begin with one.
bool DecodeQuestion(std::string_view& text, VolumeQuestion& question);

}  // namespace keyloom::posix
