#include "res/icons.h"

#include <cstddef>

namespace keyloom::res {
namespace {

constexpr char kTransparent = '.';

}  // namespace

std::optional<int> PixelAt(const IconImage& image, int x, int y) {
    const char pixel = image.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    if (pixel == kTransparent) {
        return std::nullopt;
    }
    if (pixel >= 'A') {
        return pixel - 'A' + 10;
    }
    return pixel - '0';
}

}  // namespace keyloom::res
