#pragma once

#include <string_view>

namespace keyloom::toolkit::win32 {

// What a window takes from its screen's dots per inch besides its sizes.

// The face a control's font asks for: "MS Sans Serif" is a bitmap font, drawn for 96 and 120
// dpi only (the sizes 8 to 24 points), which Windows blows up pixel by pixel on a screen of
// more; there its TrueType twin, "Microsoft Sans Serif" (Windows 2000 and later, the same
// design and widths), is asked for. Any other face is kept.
std::wstring_view ControlFontFace(std::wstring_view face, int dotsPerInch);

// The size of the picture's image that the title bar's small icon is made from: the 16-pixel
// one where the small icon is 16 pixels, at 96 dpi, and above that the 32-pixel one, which
// Windows scales down to the small icon's size rather than blowing the small one up.
int SmallIconImageSize(int dotsPerInch);
// The large icon, of the task switcher, is made from the 32-pixel image at every dpi.
inline constexpr int kLargeIconImageSize = 32;

}  // namespace keyloom::toolkit::win32
