#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace keyloom::res {

inline constexpr std::size_t kPaletteSize = 16;

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The standard Windows 16-colour palette, in Windows' order; icon pixels are indices into it.
std::span<const Rgb, kPaletteSize> Palette();

// A square picture drawn as text: one row per pixel row from the top, one character per pixel
// from the left, '0'-'9' and 'A'-'F' for a palette index and '.' where it is transparent.
struct IconImage {
    int size;
    std::span<const std::string_view> rows;
};

// The same picture at several sizes, largest first.
struct Icon {
    std::span<const IconImage> images;
};

// The program's icon, and System Information's own.
extern const Icon kApplicationIcon;
extern const Icon kSystemInfoIcon;

// The palette index of the pixel in column x of row y, or nothing where it is transparent. Both
// must lie in [0, image.size).
std::optional<int> PixelAt(const IconImage& image, int x, int y);

}  // namespace keyloom::res
