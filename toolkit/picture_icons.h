#pragma once

#include "res/icons.h"
#include "toolkit/layout.h"

namespace keyloom::toolkit {

// The drawn icon that a layout's picture stands for; nullptr for no picture.
const res::Icon* DrawnIcon(Picture picture);

}  // namespace keyloom::toolkit
