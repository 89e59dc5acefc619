#pragma once

#include <QPoint>
#include <QWidget>

namespace keyloom::toolkit::qt {

// How far a window manager has moved a top-level window from where Qt believes it is, without
// telling the window. ICCCM asks a window manager that moves a window's frame to tell the window
// where it now is; weston's X11 window manager does not, so under Xwayland Qt takes every window
// to stand where it was first mapped, inside its frame. Zero where Qt's belief is right and on
// platforms other than X11.
QPoint UnreportedMove(const QWidget& window);

// A point of a widget on the screen, where it really is.
QPoint ScreenPoint(const QWidget& widget, QPoint point);

}  // namespace keyloom::toolkit::qt
