#include "toolkit/readable_colours.h"

#include <algorithm>
#include <cmath>

#include "toolkit/layout_rules.h"

namespace keyloom::toolkit {
namespace {

double LinearChannel(Colour colour, int shift) {
    const double channel = static_cast<double>((colour >> shift) & 0xFF) / 255.0;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

Colour Resolved(Colour colour, const SystemColours& system) {
    return IsSystemColour(colour) ? system.value(colour) & 0x00FFFFFF : colour & 0x00FFFFFF;
}

}  // namespace

double RelativeLuminance(Colour colour) {
    // &H00BBGGRR&: red in the low byte.
    return 0.2126 * LinearChannel(colour, 0) + 0.7152 * LinearChannel(colour, 8) +
           0.0722 * LinearChannel(colour, 16);
}

double ContrastRatio(Colour first, Colour second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Colour BackgroundShown(Colour background, const SystemColours& system) {
    if (system.highContrast && !IsSystemColour(background)) {
        return Resolved(kWindowBackgroundColour, system);
    }
    return Resolved(background, system);
}

Colour TextShown(Colour text, Colour background, const SystemColours& system) {
    if (system.highContrast) {
        return Resolved(IsSystemColour(text) ? text : kWindowTextColour, system);
    }
    const Colour shown = Resolved(text, system);
    // A colour the layout fixed is the layout's choice; on a background of the system's, the
    // system answers for the pair.
    if (!IsSystemColour(text) || IsSystemColour(background)) {
        return shown;
    }
    const Colour fixed = Resolved(background, system);
    if (ContrastRatio(shown, fixed) >= kReadableContrast) {
        return shown;
    }
    return ContrastRatio(kBlack, fixed) >= ContrastRatio(kWhite, fixed) ? kBlack : kWhite;
}

Colour ControlTextShown(const ControlLayout& control, Colour windowBackground,
                        const SystemColours& system) {
    return TextShown(control.foreColour, TextBackground(control, windowBackground), system);
}

Colour OutlineShown(const ControlLayout& shape, Colour windowBackground,
                    const SystemColours& system) {
    return TextShown(shape.foreColour, windowBackground, system);
}

}  // namespace keyloom::toolkit
