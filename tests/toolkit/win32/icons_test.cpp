#include <gtest/gtest.h>

#include <cstdint>

#include "res/icons.h"
#include "toolkit/win32/icons.h"

namespace keyloom::toolkit::win32 {
namespace {

constexpr COLORREF kBehind = RGB(0xFF, 0x00, 0xFF);

// Draws the icon over a colour no drawing uses, so that transparency shows as that colour.
TEST(Icons, DrawEveryPixelOfThePixelMapsAndLetTheBackgroundThroughTheRest) {
    const Picture pictures[] = {&res::kApplicationIcon, &res::kSystemInfoIcon};
    const auto palette = res::Palette();
    for (const Picture picture : pictures) {
        for (const res::IconImage& image : picture->images) {
            SCOPED_TRACE(image.size);
            HICON icon = PictureIcon(picture, image.size);
            ASSERT_NE(icon, nullptr);
            BITMAPINFO info{};
            info.bmiHeader = {
                sizeof(BITMAPINFOHEADER), image.size, -image.size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
            void* bits = nullptr;
            HDC dc = CreateCompatibleDC(nullptr);
            HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
            const HGDIOBJ old = SelectObject(dc, target);
            HBRUSH behind = CreateSolidBrush(kBehind);
            RECT all{0, 0, image.size, image.size};
            FillRect(dc, &all, behind);
            DrawIconEx(dc, 0, 0, icon, image.size, image.size, 0, nullptr, DI_NORMAL);
            GdiFlush();
            const auto* pixels = static_cast<const std::uint32_t*>(bits);
            int wrong = 0;
            for (int y = 0; y < image.size; ++y) {
                for (int x = 0; x < image.size; ++x) {
                    const std::uint32_t pixel = pixels[y * image.size + x] & 0xFFFFFF;
                    const std::optional<int> index = res::PixelAt(image, x, y);
                    const std::uint32_t expected =
                        index
                            ? (std::uint32_t{palette[*index].red} << 16) |
                                  (std::uint32_t{palette[*index].green} << 8) | palette[*index].blue
                            : 0xFF00FFu;
                    wrong += pixel != expected ? 1 : 0;
                }
            }
            EXPECT_EQ(wrong, 0);
            SelectObject(dc, old);
            DeleteObject(behind);
            DeleteObject(target);
            DeleteDC(dc);
            DestroyIcon(icon);
        }
    }
}

TEST(Icons, NoPictureAndUnknownSizesGiveNone) {
    EXPECT_EQ(PictureIcon(nullptr, 32), nullptr);
    EXPECT_EQ(PictureIcon(&res::kApplicationIcon, 48), nullptr);
}

}  // namespace
}  // namespace keyloom::toolkit::win32
