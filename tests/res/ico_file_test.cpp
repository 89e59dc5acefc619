#include "res/ico_file.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "res/icons.h"
#include "tests/res/ico_reader.h"
#include "tests/res/program_icons.h"

namespace keyloom::res {
namespace {

constexpr std::string_view kOddLarge[] = {
    "0123.", "4567.", "89AB.", "CDEF.", ".....",
};
constexpr std::string_view kOddSmall[] = {
    "9.F",
    "...",
    ".C0",
};
constexpr IconImage kOddImages[] = {{5, kOddLarge}, {3, kOddSmall}};
constexpr Icon kOddIcon{kOddImages};

struct Tested {
    std::string name;
    const Icon& icon;
};

// Odd sizes leave part of every row's last word unused.
std::vector<Tested> TestedIcons() {
    std::vector<Tested> tested;
    for (const ProgramIcon& program : ProgramIcons()) {
        tested.push_back({std::string(program.fileName), program.icon});
    }
    tested.push_back({"odd sizes", kOddIcon});
    return tested;
}

std::size_t RowBytes(int width, int bitsPerPixel) {
    return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

TEST(IcoFile, DirectoryListsEveryImageAsSixteenColours) {
    for (const Tested& tested : TestedIcons()) {
        SCOPED_TRACE(tested.name);
        const StoredIco ico = ReadIco(IcoFile(tested.icon));
        EXPECT_EQ(ico.reserved, 0);
        EXPECT_EQ(ico.type, 1);
        ASSERT_EQ(ico.entries.size(), tested.icon.images.size());
        for (std::size_t i = 0; i < ico.entries.size(); ++i) {
            const IcoDirectoryEntry& entry = ico.entries[i];
            EXPECT_EQ(entry.width, tested.icon.images[i].size);
            EXPECT_EQ(entry.height, tested.icon.images[i].size);
            EXPECT_EQ(entry.colourCount, 16);
            EXPECT_EQ(entry.reserved, 0);
            EXPECT_EQ(entry.planes, 1);
            EXPECT_EQ(entry.bitCount, 4);
        }
    }
}

TEST(IcoFile, ImagesFollowTheDirectoryBackToBack) {
    for (const Tested& tested : TestedIcons()) {
        SCOPED_TRACE(tested.name);
        const std::vector<std::uint8_t> bytes = IcoFile(tested.icon);
        const StoredIco ico = ReadIco(bytes);
        std::size_t expectedOffset = 6 + 16 * ico.entries.size();
        for (std::size_t i = 0; i < ico.entries.size(); ++i) {
            const IcoDirectoryEntry& entry = ico.entries[i];
            const int size = tested.icon.images[i].size;
            const std::size_t pixelBytes =
                static_cast<std::size_t>(size) * (RowBytes(size, 4) + RowBytes(size, 1));
            EXPECT_EQ(entry.imageOffset, expectedOffset);
            EXPECT_EQ(entry.bytesInResource, 40 + 16 * 4 + pixelBytes);
            EXPECT_EQ(ico.bitmaps[i].endOffset, entry.imageOffset + entry.bytesInResource);
            expectedOffset = entry.imageOffset + entry.bytesInResource;
        }
        EXPECT_EQ(bytes.size(), expectedOffset);
    }
}

TEST(IcoFile, BitmapHeaderCountsColourAndMaskRowsInItsHeight) {
    for (const Tested& tested : TestedIcons()) {
        SCOPED_TRACE(tested.name);
        const StoredIco ico = ReadIco(IcoFile(tested.icon));
        ASSERT_EQ(ico.bitmaps.size(), tested.icon.images.size());
        for (std::size_t i = 0; i < ico.bitmaps.size(); ++i) {
            const BitmapInfoHeader& header = ico.bitmaps[i].header;
            const int size = tested.icon.images[i].size;
            EXPECT_EQ(header.headerSize, 40u);
            EXPECT_EQ(header.width, size);
            EXPECT_EQ(header.height, 2 * size);
            EXPECT_EQ(header.planes, 1);
            EXPECT_EQ(header.bitCount, 4);
            EXPECT_EQ(header.compression, 0u);
            EXPECT_EQ(header.imageSize, ico.entries[i].bytesInResource - 40 - 16 * 4);
            EXPECT_EQ(header.coloursUsed, 0u);
            EXPECT_EQ(header.coloursImportant, 0u);
        }
    }
}

TEST(IcoFile, EveryImageCarriesThePalette) {
    for (const Tested& tested : TestedIcons()) {
        SCOPED_TRACE(tested.name);
        const StoredIco ico = ReadIco(IcoFile(tested.icon));
        for (const StoredBitmap& bitmap : ico.bitmaps) {
            ASSERT_EQ(bitmap.palette.size(), kPaletteSize);
            for (std::size_t i = 0; i < kPaletteSize; ++i) {
                EXPECT_EQ(bitmap.palette[i].colour, Palette()[i]) << "index " << i;
                EXPECT_EQ(bitmap.palette[i].reserved, 0) << "index " << i;
            }
        }
    }
}

TEST(IcoFile, MaskIsSetExactlyAtTransparentPixelsAndColoursMatchTheRest) {
    for (const Tested& tested : TestedIcons()) {
        SCOPED_TRACE(tested.name);
        const StoredIco ico = ReadIco(IcoFile(tested.icon));
        ASSERT_EQ(ico.bitmaps.size(), tested.icon.images.size());
        for (std::size_t i = 0; i < ico.bitmaps.size(); ++i) {
            const IconImage& image = tested.icon.images[i];
            const StoredBitmap& bitmap = ico.bitmaps[i];
            EXPECT_TRUE(bitmap.paddingIsClear);
            for (int y = 0; y < image.size; ++y) {
                for (int x = 0; x < image.size; ++x) {
                    const auto row = static_cast<std::size_t>(y);
                    const auto column = static_cast<std::size_t>(x);
                    const std::optional<int> pixel = PixelAt(image, x, y);
                    EXPECT_EQ(bitmap.masked[row][column], !pixel.has_value()) << x << "," << y;
                    // Black under the mask leaves the screen as it was.
                    EXPECT_EQ(bitmap.colours[row][column], pixel.value_or(0)) << x << "," << y;
                }
            }
        }
    }
}

// Worked out by hand from the bitmap layout, so that a mistake about row order, nibble order or
// bit order that the writer and the test reader share still shows.
TEST(IcoFile, StoresTheBottomRowFirstAndTheLeftPixelInTheHighBits) {
    const std::string_view rows[] = {
        "12.",
        "...",
        ".3A",
    };
    const IconImage images[] = {{3, rows}};
    const std::vector<std::uint8_t> bytes = IcoFile(Icon{images});
    const std::vector<std::uint8_t> pixels = {
        0x03, 0xA0, 0x00, 0x00,  // colours of ".3A"
        0x00, 0x00, 0x00, 0x00,  // colours of "..."
        0x12, 0x00, 0x00, 0x00,  // colours of "12."
        0x80, 0x00, 0x00, 0x00,  // mask of ".3A"
        0xE0, 0x00, 0x00, 0x00,  // mask of "..."
        0x20, 0x00, 0x00, 0x00,  // mask of "12."
    };
    const std::size_t pixelStart = 6 + 16 + 40 + 16 * 4;
    ASSERT_EQ(bytes.size(), pixelStart + pixels.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + pixelStart, bytes.end()), pixels);
}

}  // namespace
}  // namespace keyloom::res
