#pragma once

#include <QFont>

#include "toolkit/layout.h"

namespace keyloom::toolkit::qt {

// The layout's font on top of the window's default one: an empty face keeps the default face,
// and the classic sans faces fall back to the nearest installed sans face, narrowed to Arial's
// widths where it is wider (DejaVu Sans, where no face with Arial's metrics is installed).
QFont ToQFont(const Font& font, const QFont& windowDefault);

// The font, narrowed where its letters are wider than Arial's, so that texts laid out in Arial's
// metrics keep their lines.
QFont WithArialWidths(QFont font);

// The font of controls that name none: the classic 8-point sans face the layouts are measured
// for, so that their texts fit; the system's own default is often larger.
QFont WindowDefaultFont(const QFont& systemDefault);

}  // namespace keyloom::toolkit::qt
