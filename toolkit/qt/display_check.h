#pragma once

#include <optional>
#include <string>

namespace keyloom::toolkit::qt {

// Why Qt will find no display to open windows on, asked before a QApplication is made, since
// Qt aborts the process when no platform of its own can start. Empty when a display answers,
// and also when Qt is told to use a platform other than X11 or Wayland (offscreen, for one):
// whether that starts is for Qt to find out.
std::optional<std::string> MissingDisplay();

}  // namespace keyloom::toolkit::qt
