#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <initializer_list>
#include <utility>

#include "toolkit/layout.h"
#include "toolkit/readable_colours.h"

namespace keyloom::toolkit::qt {

// A layout colour on the screen: &H00BBGGRR& as it is, a system colour from the palette.
QColor ToQColor(Colour colour, const QPalette& palette);

// Gives the widget these plain colours of its own. Its other roles follow its parent's, and so
// the theme, also when the theme changes.
void SetOwnColours(QWidget& widget,
                   std::initializer_list<std::pair<QPalette::ColorRole, Colour>> colours);

// The system's colours as the palette has them. Qt 6.4 tells a program nothing of a
// high-contrast setting: no style hint, and a platform theme's appearance that knows only light
// and dark. So the system never asks for high contrast here; a dark palette is still taken
// care of through the contrast of its colours.
SystemColours PaletteColours(const QPalette& palette);

}  // namespace keyloom::toolkit::qt
