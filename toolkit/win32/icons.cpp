#include "toolkit/win32/icons.h"

#include <cstdint>
#include <vector>

#include "res/icons.h"
#include "toolkit/win32/gdi_objects.h"

namespace keyloom::toolkit::win32 {
namespace {

// A 32-bit colour image with its alpha, and the AND mask that older drawing paths use instead.
HICON ToIcon(const res::IconImage& image) {
    const int size = image.size;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = size;
    header.bV5Height = -size;  // top row first, as the drawings are written
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;

    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    const OwnedBitmap colour(CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&header),
                                              DIB_RGB_COLORS, &bits, nullptr, 0));
    ReleaseDC(nullptr, screen);
    if (!colour) {
        return nullptr;
    }
    // Mask rows are padded to 16 bits; a set bit lets the background through.
    const int maskStride = ((size + 15) / 16) * 2;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(maskStride * size), 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    const auto palette = res::Palette();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * size + x);
            const std::optional<int> index = res::PixelAt(image, x, y);
            if (!index) {
                pixels[at] = 0;
                mask[static_cast<std::size_t>(y * maskStride + x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
                continue;
            }
            const res::Rgb& rgb = palette[static_cast<std::size_t>(*index)];
            pixels[at] = 0xFF000000u | (std::uint32_t{rgb.red} << 16) |
                         (std::uint32_t{rgb.green} << 8) | rgb.blue;
        }
    }
    const OwnedBitmap andMask(CreateBitmap(size, size, 1, 1, mask.data()));
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour.Get();
    info.hbmMask = andMask.Get();
    // The icon holds copies of both bitmaps, which go when this returns.
    return andMask ? CreateIconIndirect(&info) : nullptr;
}

}  // namespace

HICON PictureIcon(Picture picture, int size) {
    if (const res::Icon* icon = picture) {
        for (const auto& image : icon->images) {
            if (image.size == size) {
                return ToIcon(image);
            }
        }
    }
    return nullptr;
}

IconCache::~IconCache() {
    for (const Entry& entry : entries_) {
        if (entry.icon != nullptr) {
            DestroyIcon(entry.icon);
        }
    }
}

HICON IconCache::Get(Picture picture, int size) {
    for (const Entry& entry : entries_) {
        if (entry.picture == picture && entry.size == size) {
            return entry.icon;
        }
    }
    // A picture without that size is remembered too, so that it is not looked for again.
    entries_.push_back({picture, size, PictureIcon(picture, size)});
    return entries_.back().icon;
}

}  // namespace keyloom::toolkit::win32
