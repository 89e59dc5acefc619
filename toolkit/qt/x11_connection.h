#pragma once

#include <xcb/xcb.h>

namespace keyloom::toolkit::qt {

// The program's connection to its X server, or none where Qt runs on another platform.
xcb_connection_t* X11Connection();

}  // namespace keyloom::toolkit::qt
