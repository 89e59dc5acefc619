#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace keyloom::res {

// A zlib stream that holds the bytes in stored (uncompressed) deflate blocks: any inflater reads
// it, and writing it needs no compression library. Icons are small, so the size does not matter.
std::vector<std::uint8_t> StoredZlibStream(std::span<const std::uint8_t> bytes);

}  // namespace keyloom::res
