/*
 * Converts file system block counts to bytes, giving no result at all when a product overflows 64
 * bits.
 */
#include "platform/posix/volume/volume_space.h"

namespace keyloom::posix {

std::optional<std::uint64_t> BytesOfBlocks(std::uint64_t blocks, std::uint64_t blockSize) {
    std::uint64_t bytes = 0;
    // The builtin reports a product that wrapped, which would otherwise pass for a small size.
    if (__builtin_mul_overflow(blocks, blockSize, &bytes)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<VolumeSpace> VolumeSpaceFromCounts(const BlockCounts& counts) {
    const auto available = BytesOfBlocks(counts.availableBlocks, counts.fragmentSize);
    const auto total = BytesOfBlocks(counts.blocks, counts.fragmentSize);
    const auto free = BytesOfBlocks(counts.freeBlocks, counts.fragmentSize);
    if (!available || !total || !free) {
        return std::nullopt;
    }
    // The order follows the fields of VolumeSpace: available, total, free.
    return VolumeSpace{*available, *total, *free};
}

}  // namespace keyloom::posix
