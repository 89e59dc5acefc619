#pragma once

#include <functional>

#include "toolkit/layout.h"

namespace keyloom::toolkit {

// The system's background of windows: the colour its window-text colour is meant to be read on.
inline constexpr Colour kWindowBackgroundColour = 0x80000005;
inline constexpr Colour kBlack = 0x00000000;
inline constexpr Colour kWhite = 0x00FFFFFF;
// Level AA for text: what a reader with moderately low vision still reads.
inline constexpr double kReadableContrast = 4.5;

// What a backend reads of the system's colours.
struct SystemColours {
    // The &H00BBGGRR& value of a system colour, given as &H80000000& plus its index.
    std::function<Colour(Colour)> value;
    // The user asked for high contrast: every window in the system's colours.
    bool highContrast = false;
};

// A layout's colour is either &H00BBGGRR& or, with the high bit set, a system colour's index.
inline constexpr Colour kSystemColourMark = 0x80000000;

constexpr bool IsSystemColour(Colour colour) {
    return (colour & kSystemColourMark) != 0;
}

// The index of a system colour, as Windows numbers them (COLOR_WINDOWTEXT is 8).
constexpr Colour SystemColourIndex(Colour colour) {
    return colour & ~kSystemColourMark;
}

// The relative luminance of a colour, 0 for black to 1 for white, as the web's accessibility
// guidelines define it for sRGB.
double RelativeLuminance(Colour colour);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours to 21 for black and white.
double ContrastRatio(Colour first, Colour second);

// The layouts fix some backgrounds and take the colours of their texts from the system. A dark
// theme gives such a text a light colour that cannot be read on a light background of the
// layout: the text then keeps the system's colour where it has the readable contrast with that
// background, and is black otherwise (white on a background too dark for black). Under high
// contrast the system's colours stand in for the layout's fixed ones, backgrounds included, as
// the platforms ask of programs. Both answers are plain &H00BBGGRR& colours.

// The colour a window's or a control's background of the layout is painted in.
Colour BackgroundShown(Colour background, const SystemColours& system);
// The colour a text, or a line, of the layout's colour `text` is drawn in on the layout's
// `background`.
Colour TextShown(Colour text, Colour background, const SystemColours& system);

// The colour a control's text is drawn in, read against its TextBackground in a window of
// that background.
Colour ControlTextShown(const ControlLayout& control, Colour windowBackground,
                        const SystemColours& system);
// The colour of a shape's outline, which is drawn where the shape meets its window's
// background and is read against that, whatever the shape's fill.
Colour OutlineShown(const ControlLayout& shape, Colour windowBackground,
                    const SystemColours& system);

}  // namespace keyloom::toolkit
