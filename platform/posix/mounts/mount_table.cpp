#include "platform/posix/mounts/mount_table.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/drive_kind/drive_class.h"
#include "platform/posix/mounts/mountinfo.h"
#include "platform/posix/text_file.h"

namespace keyloom::posix {
namespace {

// Containers bind-mount single files (/etc/hosts, /etc/resolv.conf); those are no drives. A
// mount point that cannot be examined is still listed, as Windows lists a drive that has no
// disk in it. The cached attributes are enough to tell a directory, and asking only for them
// neither waits on a server nor triggers an automount; a served file system is not asked at
// all, since even that can wait on a server that does not answer.
bool CanBeDriveRoot(const MountEntry& mount) {
    if (IsServedFilesystem(mount.fsType)) {
        return true;
    }
    struct statx status {};
    if (::statx(AT_FDCWD, mount.mountPoint.c_str(), AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT,
                STATX_TYPE, &status) != 0) {
        return true;
    }
    return S_ISDIR(status.stx_mode);
}

}  // namespace

MountTable::MountTable(std::string path) : path_(std::move(path)) {}

const DriveSnapshot* MountTable::Drives() {
    if (!table_ || !drives_ || Changed()) {
        Read();
    }
    return drives_ ? &*drives_ : nullptr;
}

const DriveSnapshot* MountTable::LatestReading() {
    if (!table_ || !drives_) {
        Read();
    }
    return drives_ ? &*drives_ : nullptr;
}

bool MountTable::Changed() const {
    struct pollfd table {
        .fd = table_.get(), .events = POLLPRI, .revents = 0
    };
    return ::poll(&table, 1, 0) < 0 || (table.revents & (POLLPRI | POLLERR | POLLNVAL)) != 0;
}

void MountTable::Read() {
    // Opened afresh, so that the poll that tells of the next change counts from this reading.
    table_ = FileDescriptor(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    const auto text = table_ ? ReadToEnd(table_.get()) : std::nullopt;
    ++generation_;
    if (!text) {
        drives_.reset();
        table_ = FileDescriptor();
        return;
    }
    drives_.emplace(ParseMountInfo(*text), CanBeDriveRoot);
}

}  // namespace keyloom::posix
