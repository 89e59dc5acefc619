#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace keyloom::res {

// A zlib stream of stored deflate blocks as read back: its header, each block's length and
// whether it was marked last, the data, and the Adler-32 found after the last block.
struct StoredStream {
    int compressionMethod;
    int flags;
    std::vector<std::size_t> blockLengths;
    std::vector<bool> lastFlags;
    bool lengthsComplemented;
    std::vector<std::uint8_t> data;
    std::uint32_t adler32;
    std::size_t unreadBytes;
};

// Reads a stream of stored blocks only, independently of the code that writes them. Throws
// std::out_of_range when a field would lie past the end, std::invalid_argument on a block that
// is not stored.
StoredStream ReadStoredStream(std::span<const std::uint8_t> bytes);

}  // namespace keyloom::res
