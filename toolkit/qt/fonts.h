#pragma once

#include <QFont>

#include "toolkit/layout.h"

namespace keyloom::toolkit::qt {

// The layout's font on top of the window's default one: an empty face keeps the default face,
// and the classic sans faces fall back to the nearest installed sans face.
QFont ToQFont(const Font& font, const QFont& windowDefault);

// The font of controls that name none: the classic 8-point sans face the layouts are measured
// for, so that their texts fit; the system's own default is often larger.
QFont WindowDefaultFont(const QFont& systemDefault);

}  // namespace keyloom::toolkit::qt
