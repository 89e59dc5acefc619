#include "platform/posix/mounts/mount_table.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "platform/posix/mounts/drive_roots.h"
#include "platform/posix/text_file.h"

namespace keyloom::posix {
MountTable::MountTable(std::string path) : path_(std::move(path)) {}

const std::vector<MountEntry>* MountTable::Drives() {
    if (!table_ || !drives_ || Changed()) {
        Read();
    }
    return drives_ ? &*drives_ : nullptr;
}

const std::vector<MountEntry>* MountTable::LatestReading() {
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
    drives_ = DriveMounts(ParseMountInfo(*text));
}

}  // namespace keyloom::posix
