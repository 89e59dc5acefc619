#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "res/icons.h"

namespace keyloom::toolkit {

// 1/1440 inch: 15 twips to a pixel at 96 dots per inch.
using Twips = int;

// A colour as &H00BBGGRR&: the three low bytes are blue, green and red. A value with the top
// bit set names a system colour instead.
using Colour = std::uint32_t;
inline constexpr Colour kWindowTextColour = 0x80000008;  // the system's window-text colour

enum class ControlKind {
    Label,
    TextBox,    // single line, editable
    ReportBox,  // multi-line, read-only but selectable, vertical scroll bar, wrapped lines
    Button,
    Image,  // a picture stretched to the control's size
    Shape,  // a filled rounded rectangle with a thin outline, drawn behind the other controls
    Timer,  // no area on screen; ticks every `interval` milliseconds from the window's creation
};

enum class Alignment { Left, Right, Centre };

// An empty face is the window's default font.
struct Font {
    std::string_view face{};
    double points = 0;
    bool bold = false;
};

// A picture the program draws, from its resources; none where null.
using Picture = const res::Icon*;

struct ControlLayout {
    std::string_view name{};
    ControlKind kind = ControlKind::Label;
    Twips left = 0;
    Twips top = 0;
    Twips width = 0;
    Twips height = 0;
    std::string_view text{};
    Font font{};
    Colour foreColour = kWindowTextColour;
    std::optional<Colour> backColour{};  // none: transparent (labels) or the toolkit's default
    Alignment alignment = Alignment::Left;
    bool border = false;    // a single-line border
    bool wordWrap = false;  // labels: break lines at word boundaries
    std::optional<int> tabIndex{};
    int interval = 0;  // timers, in milliseconds
    Picture picture = nullptr;
    // What assistive technologies (screen readers) are told. A control is named by its own
    // text, a text box by the label whose `labelFor` names it; `accessibleName` names a control
    // whose text says nothing of its purpose. A decorative control is left out altogether.
    std::string_view accessibleName{};
    std::string_view accessibleDescription{};
    std::string_view labelFor{};  // labels: the control this label names
    bool decorative = false;
    // Labels: above 0, the user may copy the caption (Ctrl+C in the window, or Copy in the
    // label's context menu), and the clipboard keeps it this many seconds.
    int clipboardSeconds = 0;
};

// A hidden popup menu's entry; the caption "-" is a separator that cannot be chosen.
struct MenuEntryLayout {
    std::string_view name{};
    std::string_view caption{};
};

enum class Frame {
    FixedToolWindow,  // a small caption bar with a close box only, not resizable
    BorderOnly,       // no title bar: a one-pixel border around the client area
};

enum class Placement {
    SystemDefault,  // where the window manager puts a new window
    CentreScreen,
    Stored,  // client area's top-left corner at (left, top) on the screen
};

struct WindowLayout {
    std::string_view name{};
    std::string_view caption{};
    Twips clientWidth = 0;
    Twips clientHeight = 0;
    Colour backColour = 0;
    Frame frame = Frame::FixedToolWindow;
    Placement placement = Placement::SystemDefault;
    Twips left = 0;  // Placement::Stored only
    Twips top = 0;
    bool showInTaskbar = false;
    Picture icon = nullptr;
    std::span<const ControlLayout> controls{};
    std::string_view menuName{};  // the hidden popup menu, if any
    std::span<const MenuEntryLayout> menu{};
};

// Twips to pixels on a screen of the given logical dots per inch, rounded to the nearest.
constexpr int TwipsToPixels(Twips twips, double dotsPerInch) {
    const double pixels = twips * dotsPerInch / 1440.0;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

}  // namespace keyloom::toolkit
