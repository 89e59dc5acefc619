#include "res/icons.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tests/res/program_icons.h"

namespace keyloom::res {
namespace {

TEST(Icons, HaveA32And16PixelImage) {
    for (const ProgramIcon& program : ProgramIcons()) {
        SCOPED_TRACE(program.fileName);
        ASSERT_EQ(program.icon.images.size(), 2u);
        EXPECT_EQ(program.icon.images[0].size, 32);
        EXPECT_EQ(program.icon.images[1].size, 16);
    }
}

TEST(Icons, RowsAreSizeCharactersOfPaletteIndicesOrDots) {
    const std::string_view allowed = "0123456789ABCDEF.";
    for (const ProgramIcon& program : ProgramIcons()) {
        for (const IconImage& image : program.icon.images) {
            SCOPED_TRACE(std::string(program.fileName) + " " + std::to_string(image.size));
            ASSERT_EQ(image.rows.size(), static_cast<std::size_t>(image.size));
            for (std::size_t y = 0; y < image.rows.size(); ++y) {
                const std::string_view row = image.rows[y];
                EXPECT_EQ(row.size(), static_cast<std::size_t>(image.size)) << "row " << y;
                EXPECT_EQ(row.find_first_not_of(allowed), std::string_view::npos) << "row " << y;
            }
        }
    }
}

TEST(Icons, EveryImageHasOpaqueAndTransparentPixels) {
    for (const ProgramIcon& program : ProgramIcons()) {
        for (const IconImage& image : program.icon.images) {
            SCOPED_TRACE(std::string(program.fileName) + " " + std::to_string(image.size));
            int opaque = 0;
            for (int y = 0; y < image.size; ++y) {
                for (int x = 0; x < image.size; ++x) {
                    opaque += PixelAt(image, x, y).has_value() ? 1 : 0;
                }
            }
            EXPECT_GT(opaque, 0);
            EXPECT_LT(opaque, image.size * image.size);
        }
    }
}

TEST(PixelAt, ReadsColumnXOfRowYAsAHexadecimalIndex) {
    const std::string_view rows[] = {"0123", "4567", "89AB", "CDEF"};
    const IconImage image{4, rows};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(PixelAt(image, x, y), std::optional<int>(4 * y + x)) << x << "," << y;
        }
    }
}

TEST(PixelAt, DotIsTransparent) {
    const std::string_view rows[] = {".5", "A."};
    const IconImage image{2, rows};
    EXPECT_EQ(PixelAt(image, 0, 0), std::nullopt);
    EXPECT_EQ(PixelAt(image, 1, 0), std::optional<int>(5));
    EXPECT_EQ(PixelAt(image, 0, 1), std::optional<int>(10));
    EXPECT_EQ(PixelAt(image, 1, 1), std::nullopt);
}

// Windows numbers its colours by bits, 1 red, 2 green and 4 blue, dim ones first and bright ones
// after, except that light grey takes the place of dim white and dark grey that of bright black.
TEST(Palette, IsTheWindowsSixteenColourPalette) {
    const Rgb lightGrey{0xC0, 0xC0, 0xC0};
    const Rgb darkGrey{0x80, 0x80, 0x80};
    const auto palette = Palette();
    for (std::size_t i = 0; i < kPaletteSize; ++i) {
        const std::uint8_t level = i < 8 ? 0x80 : 0xFF;
        const auto channel = [&](std::size_t bit) -> std::uint8_t {
            return (i & bit) != 0 ? level : 0;
        };
        const Rgb expected = i == 7   ? lightGrey
                             : i == 8 ? darkGrey
                                      : Rgb{channel(1), channel(2), channel(4)};
        EXPECT_EQ(palette[i], expected) << "index " << i;
    }
}

}  // namespace
}  // namespace keyloom::res
