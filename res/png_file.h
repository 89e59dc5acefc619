#pragma once

#include <cstdint>
#include <vector>

#include "res/icons.h"

namespace keyloom::res {

// The bytes of a PNG file of the image with every pixel made a square of scale by scale pixels,
// as 8-bit RGBA: the palette's colours, fully opaque, and transparent black where the drawing is
// transparent. Scale must be 1 or more.
std::vector<std::uint8_t> PngFile(const IconImage& image, int scale);

}  // namespace keyloom::res
