#include "res/zlib_stream.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "res/checksums.h"
#include "tests/res/zlib_reader.h"

namespace keyloom::res {
namespace {

struct Case {
    std::size_t size;
    std::vector<std::size_t> blockLengths;
};

std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 256) & 0xFF);
    }
    return bytes;
}

// A stored block holds at most 65535 bytes, so the sizes around it split differently.
const Case kCases[] = {
    {0, {0}}, {1, {1}}, {65535, {65535}}, {65536, {65535, 1}}, {140000, {65535, 65535, 8930}},
};

TEST(StoredZlibStream, HoldsTheBytesInStoredBlocksOfAtMost65535) {
    for (const Case& tested : kCases) {
        SCOPED_TRACE(tested.size);
        const std::vector<std::uint8_t> bytes = Pattern(tested.size);
        const StoredStream stream = ReadStoredStream(StoredZlibStream(bytes));
        EXPECT_EQ(stream.blockLengths, tested.blockLengths);
        EXPECT_TRUE(stream.lengthsComplemented);
        EXPECT_EQ(stream.data, bytes);
        EXPECT_EQ(stream.unreadBytes, 0u);
    }
}

TEST(StoredZlibStream, MarksOnlyTheLastBlockLast) {
    for (const Case& tested : kCases) {
        SCOPED_TRACE(tested.size);
        const StoredStream stream = ReadStoredStream(StoredZlibStream(Pattern(tested.size)));
        std::vector<bool> expected(tested.blockLengths.size(), false);
        expected.back() = true;
        EXPECT_EQ(stream.lastFlags, expected);
    }
}

TEST(StoredZlibStream, HeaderNamesDeflateAndPassesItsCheck) {
    const StoredStream stream = ReadStoredStream(StoredZlibStream(Pattern(10)));
    EXPECT_EQ(stream.compressionMethod & 0x0F, 8);
    EXPECT_LE(stream.compressionMethod >> 4, 7);
    EXPECT_EQ((stream.compressionMethod * 256 + stream.flags) % 31, 0);
    EXPECT_EQ(stream.flags & 0x20, 0) << "no preset dictionary";
}

TEST(StoredZlibStream, EndsWithTheAdler32OfTheBytes) {
    for (const Case& tested : kCases) {
        SCOPED_TRACE(tested.size);
        const std::vector<std::uint8_t> bytes = Pattern(tested.size);
        EXPECT_EQ(ReadStoredStream(StoredZlibStream(bytes)).adler32, Adler32(bytes));
    }
}

}  // namespace
}  // namespace keyloom::res
