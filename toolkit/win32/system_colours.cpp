#include "toolkit/win32/system_colours.h"

#include <windows.h>

namespace keyloom::toolkit::win32 {
namespace {

bool HighContrastOn() {
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof(setting);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(setting), &setting, 0) != FALSE &&
           (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace

SystemColours ReadSystemColours() {
    return {.value =
                [](Colour colour) {
                    // A COLORREF is &H00BBGGRR& too.
                    return static_cast<Colour>(GetSysColor(static_cast<int>(colour & 0xFF)));
                },
            .highContrast = HighContrastOn()};
}

}  // namespace keyloom::toolkit::win32
