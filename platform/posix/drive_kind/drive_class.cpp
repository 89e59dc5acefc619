#include "platform/posix/drive_kind/drive_class.h"

#include <algorithm>
#include <iterator>

#include "platform/platform.h"

namespace keyloom::posix {
namespace {

// Filesystems reached over a network or from a virtual machine's host, which Windows also
// shows as network drives.
// clang-format off
constexpr std::string_view kNetworkFilesystems[] = {
    "9p", "afs", "beegfs", "ceph", "cifs", "coda", "davfs", "fuse.ceph-fuse", "fuse.curlftpfs",
    "fuse.davfs2", "fuse.glusterfs", "fuse.rclone", "fuse.s3fs", "fuse.sshfs", "fuse.vmhgfs-fuse",
    "glusterfs", "gpfs", "lustre", "ncp", "ncpfs", "nfs", "nfs4", "orangefs", "smb3", "smbfs",
    "sshfs", "vboxsf", "virtiofs",
};
// clang-format on

constexpr std::string_view kRamFilesystems[] = {"ramfs", "tmpfs"};

constexpr std::string_view kOpticalFilesystems[] = {"iso9660", "udf"};

// Local filesystems that do not name one block device as their source.
constexpr std::string_view kPooledFilesystems[] = {"overlay", "zfs"};

template <typename List>
bool Contains(const List& list, std::string_view item) {
    return std::ranges::find(list, item) != std::end(list);
}

}  // namespace

bool IsNetworkFilesystem(std::string_view fsType) {
    return Contains(kNetworkFilesystems, fsType);
}

std::uint32_t DriveTypeFromFacts(const DriveFacts& facts) {
    if (IsNetworkFilesystem(facts.fsType)) {
        return drive_type::kRemote;
    }
    if (Contains(kRamFilesystems, facts.fsType)) {
        return drive_type::kRamDisk;
    }
    if (Contains(kOpticalFilesystems, facts.fsType) || (facts.onBlockDevice && facts.opticalDisk)) {
        return drive_type::kCdRom;
    }
    if (facts.onBlockDevice && facts.removableDisk) {
        return drive_type::kRemovable;
    }
    if (facts.onBlockDevice || facts.systemRoot || Contains(kPooledFilesystems, facts.fsType)) {
        return drive_type::kFixed;
    }
    return drive_type::kUnknown;
}

}  // namespace keyloom::posix
