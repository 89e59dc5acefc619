#pragma once

#include <cstdint>
#include <span>

namespace keyloom::res {

// The CRC-32 of PNG chunks and gzip (the reflected polynomial 0xEDB88320).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

// The Adler-32 that ends a zlib stream.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes);

}  // namespace keyloom::res
