#include "platform/posix/volume/examine_volume.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/posix/volume/volume_identity.h"

namespace keyloom::posix {
namespace {

template <std::size_t size>
void CopyText(const std::optional<std::string>& text, char (&room)[size]) {
    if (text) {
        // A text that does not fit is no text the file system could hold: left empty.
        if (text->size() < size && text->find('\0') == std::string::npos) {
            std::copy(text->begin(), text->end(), room);
            room[text->size()] = '\0';
        }
    }
}

// Containers bind-mount single files (/etc/hosts, /etc/resolv.conf), which are no drives. The
// cached attributes are enough to tell a directory, and asking only for them triggers no
// automount.
void ExaminePoint(const char* mountPoint, VolumeFacts& facts) {
    struct statx status {};
    if (::statx(AT_FDCWD, mountPoint, AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT, STATX_TYPE, &status) ==
        0) {
        facts.pointExamined = true;
        facts.pointIsDirectory = S_ISDIR(status.stx_mode);
    }
}

// The device node a mount names as its source; the MAJ:MIN that mountinfo shows for btrfs and
// others is an anonymous number.
void ExamineSource(const std::string& source, VolumeFacts& facts) {
    struct stat status {};
    if (source.starts_with('/') && ::stat(source.c_str(), &status) == 0 &&
        S_ISBLK(status.st_mode)) {
        facts.sourceIsBlockDevice = true;
        facts.sourceDevice = {major(status.st_rdev), minor(status.st_rdev)};
    }
}

void ExamineSizes(const char* mountPoint, VolumeFacts& facts) {
    struct statfs sizes {};
    if (::statfs(mountPoint, &sizes) == 0) {
        facts.sizesKnown = true;
        facts.blocks = sizes.f_blocks;
        facts.freeBlocks = sizes.f_bfree;
        facts.availableBlocks = sizes.f_bavail;
        facts.fragmentSize = static_cast<std::uint64_t>(sizes.f_frsize);
        facts.nameMax = static_cast<std::uint64_t>(sizes.f_namelen);
    }
}

}  // namespace

VolumeFacts ExaminePlace(const VolumeQuestion& question) {
    VolumeFacts facts;
    facts.part = VolumeFacts::Part::kPlace;
    if (question.examinePoint) {
        ExaminePoint(question.mountPoint.c_str(), facts);
    }
    ExamineSizes(question.mountPoint.c_str(), facts);
    return facts;
}

VolumeFacts ExamineDevice(const VolumeQuestion& question) {
    VolumeFacts facts;
    facts.part = VolumeFacts::Part::kDevice;
    ExamineSource(question.source, facts);
    const DeviceNumber device = facts.sourceIsBlockDevice ? facts.sourceDevice : question.device;
    const auto node = facts.sourceIsBlockDevice ? std::optional(question.source) : std::nullopt;
    const VolumeIdentity identity = ReadVolumeIdentity(UdevVolumeIdentity, device, node);
    CopyText(identity.uuid, facts.uuid);
    CopyText(identity.label, facts.label);
    return facts;
}

}  // namespace keyloom::posix
