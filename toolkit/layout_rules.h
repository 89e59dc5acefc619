#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/layout.h"

namespace keyloom::toolkit {

// What a layout means whatever toolkit shows it: the backends ask here and only map the
// answers onto their widgets.

// An image control shows its picture's 32-pixel image, stretched to its box whatever the dpi.
inline constexpr int kPictureImageSize = 32;

// The classic font of a window's controls, where the layout names no face or no size.
inline constexpr Font kDefaultFont{.face = "MS Sans Serif", .points = 8};
// A control's font as shown: its own, with the default's face and size where it names none.
Font ShownFont(const Font& font);

// The background a control's text is read against: its own, or where it has none, its window's
// for a label, which lets it show through, and the system's window colour for the others.
Colour TextBackground(const ControlLayout& control, Colour windowBackground);

// The radius of a shape's rounded corners, in the unit of its sides: as the classic rounded
// rectangle's, a sixth of its shorter side.
double ShapeCornerRadius(int width, int height);

// Whether the user can move the focus onto a control of that kind.
bool TakesFocus(ControlKind kind);

// The controls that have a place on screen (all but the timers), in the order Tab moves
// through them: by tab index, those without one after the rest, each group in layout order.
std::vector<const ControlLayout*> InTabOrder(std::span<const ControlLayout> controls);

// The control that has the focus when its window first shows: the first in tab order that
// takes it; none where no control does.
const ControlLayout* FirstFocus(std::span<const ControlLayout> controls);

// A timer of no interval is switched off, as a classic timer is, rather than ticking without a
// pause.
bool Ticks(const ControlLayout& timer);

// A menu entry whose caption is "-" is a separator, which cannot be chosen.
bool IsSeparator(const MenuEntryLayout& entry);

// Whether a popup menu has an entry to choose; a menu without one is not shown.
bool OffersAChoice(std::span<const MenuEntryLayout> menu);

// An entry's caption as a menu shows it, where an ampersand marks an access key: each one
// doubled, so that it shows itself.
std::u16string MenuEntryText(std::string_view caption);

// A label that names a control of its window (`labelFor`), with that control; a label that
// names none there links nothing.
struct LabelLink {
    const ControlLayout* label;
    const ControlLayout* box;
};
std::vector<LabelLink> LabelLinks(std::span<const ControlLayout> controls);

// Whether the user may copy a control's caption: a label with a time on the clipboard.
bool MayBeCopied(const ControlLayout& control);

// The label that the window's copy keys copy: its first that may be copied, or none.
const ControlLayout* CopyKeysLabel(std::span<const ControlLayout> controls);

}  // namespace keyloom::toolkit
