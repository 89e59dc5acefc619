#pragma once

#include <QColor>
#include <QPalette>

#include "toolkit/layout.h"

namespace keyloom::toolkit::qt {

// A layout colour on the screen: &H00BBGGRR& as it is, a system colour from the palette.
QColor ToQColor(Colour colour, const QPalette& palette);

}  // namespace keyloom::toolkit::qt
