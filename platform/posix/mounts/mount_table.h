#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/mounts/mountinfo.h"

namespace keyloom::posix {

// The mounts of this process's mount table that may be drives (DriveMounts, drive_roots.h).
// The table is read once and read again only after the kernel has signalled that it changed (a
// mountinfo file polls POLLPRI then). Reading it looks at no path: what the mounts themselves
// show is for the volume probe to find.
class MountTable {
  public:
    explicit MountTable(std::string path = "/proc/self/mountinfo");

    // The drives of the table, read again first if it changed since the latest reading;
    // nullptr when the table cannot be read.
    const std::vector<MountEntry>* Drives();

    // The drives of the latest reading without asking the kernel whether the table changed;
    // the table is read only if it never was, or could not be.
    const std::vector<MountEntry>* LatestReading();

    // Changes with every new reading, so that what was learned of the drives of an older one
    // can be dropped.
    std::uint64_t Generation() const { return generation_; }

  private:
    bool Changed() const;
    void Read();

    std::string path_;
    FileDescriptor table_;
    std::optional<std::vector<MountEntry>> drives_;
    std::uint64_t generation_ = 0;
};

}  // namespace keyloom::posix
