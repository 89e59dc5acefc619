#pragma once

#include "toolkit/readable_colours.h"

namespace keyloom::toolkit::win32 {

// The system's colours as they are now, and whether the user has a high-contrast theme on.
SystemColours ReadSystemColours();

}  // namespace keyloom::toolkit::win32
