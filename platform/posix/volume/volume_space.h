#pragma once

#include <cstdint>
#include <optional>

namespace keyloom::posix {

// The block counts that statvfs gives for a filesystem, in units of fragmentSize (f_frsize).
struct BlockCounts {
    std::uint64_t blocks = 0;           // f_blocks
    std::uint64_t freeBlocks = 0;       // f_bfree
    std::uint64_t availableBlocks = 0;  // f_bavail: free to unprivileged users
    std::uint64_t fragmentSize = 0;
};

struct VolumeSpace {
    std::uint64_t freeBytesAvailable = 0;
    std::uint64_t totalBytes = 0;
    std::uint64_t totalFreeBytes = 0;
};

// The byte count of a number of blocks; empty when it does not fit in 64 bits.
std::optional<std::uint64_t> BytesOfBlocks(std::uint64_t blocks, std::uint64_t blockSize);

// The sizes in bytes; empty when one of them does not fit in 64 bits.
std::optional<VolumeSpace> VolumeSpaceFromCounts(const BlockCounts& counts);

}  // namespace keyloom::posix
