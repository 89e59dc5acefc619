#pragma once

#include <QPoint>
#include <QWidget>

namespace keyloom::toolkit::qt {

// A point of a widget on the screen, where it really is. ICCCM asks a window manager that moves
// a window's frame to tell the window where it now is; weston's X11 window manager does not, so
// under Xwayland Qt takes every window to stand where it was first mapped, inside its frame, and
// its own mapping to the screen is off by what the window manager moved it.
QPoint ScreenPoint(const QWidget& widget, QPoint point);

}  // namespace keyloom::toolkit::qt
