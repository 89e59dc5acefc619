#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/mounts/drive_snapshot.h"

namespace keyloom::posix {

// The drives of this process's mount table. The table is read once and read again only after
// the kernel has signalled that it changed (a mountinfo file polls POLLPRI then), so the many
// queries of one report all answer from one reading.
class MountTable {
  public:
    explicit MountTable(std::string path = "/proc/self/mountinfo");

    // The drives of the table, read again first if it changed since the latest reading;
    // nullptr when the table cannot be read.
    const DriveSnapshot* Drives();

    // The drives of the latest reading without asking the kernel whether the table changed;
    // the table is read only if it never was, or could not be.
    const DriveSnapshot* LatestReading();

    // Changes with every new reading, so that what was learned of the drives of an older one
    // can be dropped.
    std::uint64_t Generation() const { return generation_; }

  private:
    bool Changed() const;
    void Read();

    std::string path_;
    FileDescriptor table_;
    std::optional<DriveSnapshot> drives_;
    std::uint64_t generation_ = 0;
};

}  // namespace keyloom::posix
