#pragma once

namespace keyloom::toolkit::qt {

// Whether Qt is to open its windows through its X11 plugin: wherever there is an X display,
// Xwayland's in a Wayland session too, unless the user names a plugin in QT_QPA_PLATFORM. The
// windows rely on what X11 gives them and a Wayland client lacks (the splash centred, the stored
// place of System Information, windows kept out of the taskbar, the clipboard cleared while
// another window has the focus), and Qt would otherwise look for its Wayland plugin first in a
// Wayland session and warn on every start where it is not installed.
bool UseX11Plugin();

}  // namespace keyloom::toolkit::qt
