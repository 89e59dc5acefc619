#include "res/zlib_stream.h"

#include <algorithm>
#include <cstddef>

#include "res/checksums.h"

namespace keyloom::res {
namespace {

// Deflate with a 32 KiB window and the fastest level; the pair is a multiple of 31, as zlib's
// header check asks.
constexpr std::uint8_t kCompressionMethod = 0x78;
constexpr std::uint8_t kFlags = 0x01;
constexpr std::size_t kMostStoredBytes = 0xFFFF;
constexpr std::uint8_t kLastBlock = 0x01;
constexpr std::uint8_t kStoredBlock = 0x00;

}  // namespace

std::vector<std::uint8_t> StoredZlibStream(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> stream{kCompressionMethod, kFlags};
    std::size_t at = 0;
    // An empty input still needs one block, the last.
    do {
        const std::size_t length = std::min(kMostStoredBytes, bytes.size() - at);
        const bool last = at + length == bytes.size();
        stream.push_back(static_cast<std::uint8_t>(kStoredBlock | (last ? kLastBlock : 0)));
        const auto stored = static_cast<std::uint16_t>(length);
        const auto complement = static_cast<std::uint16_t>(~stored);
        stream.push_back(static_cast<std::uint8_t>(stored & 0xFF));
        stream.push_back(static_cast<std::uint8_t>(stored >> 8));
        stream.push_back(static_cast<std::uint8_t>(complement & 0xFF));
        stream.push_back(static_cast<std::uint8_t>(complement >> 8));
        const auto block = bytes.subspan(at, length);
        stream.insert(stream.end(), block.begin(), block.end());
        at += length;
    } while (at < bytes.size());
    const std::uint32_t adler = Adler32(bytes);
    for (int shift = 24; shift >= 0; shift -= 8) {
        stream.push_back(static_cast<std::uint8_t>((adler >> shift) & 0xFF));
    }
    return stream;
}

}  // namespace keyloom::res
