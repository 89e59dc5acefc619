#include "res/checksums.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::res {
namespace {

struct KnownSums {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::uint32_t crc32;
    std::uint32_t adler32;
};

std::vector<std::uint8_t> Text(std::string_view text) {
    return {text.begin(), text.end()};
}

// A pattern long enough that Adler-32's sums wrap their modulus many times over.
std::vector<std::uint8_t> Counting(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i % 251);
    }
    return bytes;
}

// The sums as zlib's crc32() and adler32() give them, and as their definitions publish them.
std::vector<KnownSums> Known() {
    return {
        {"nothing", {}, 0x00000000, 0x00000001},
        {"a", Text("a"), 0xE8B7BE43, 0x00620062},
        {"123456789", Text("123456789"), 0xCBF43926, 0x091E01DE},
        {"Wikipedia", Text("Wikipedia"), 0xADAAC02E, 0x11E60398},
        {"quick brown fox", Text("The quick brown fox jumps over the lazy dog"), 0x414FA339,
         0x5BDC0FDA},
        {"100000 bytes of FF", std::vector<std::uint8_t>(100000, 0xFF), 0x68C6CEC4, 0x149A302C},
        {"70000 counting bytes", Counting(70000), 0x9FE1C7C1, 0x4EE37EE9},
    };
}

TEST(Checksums, Crc32MatchesKnownSums) {
    for (const KnownSums& known : Known()) {
        EXPECT_EQ(Crc32(known.bytes), known.crc32) << known.name;
    }
}

TEST(Checksums, Adler32MatchesKnownSums) {
    for (const KnownSums& known : Known()) {
        EXPECT_EQ(Adler32(known.bytes), known.adler32) << known.name;
    }
}

}  // namespace
}  // namespace keyloom::res
