#pragma once

#include <cstdint>
#include <vector>

#include "res/icons.h"

namespace keyloom::res {

// The bytes of a Windows .ico file holding the icon's images in its order, each a 16-colour
// bitmap followed by the AND mask that lets what is behind show through its transparent pixels.
// Every image's size must be below 256.
std::vector<std::uint8_t> IcoFile(const Icon& icon);

}  // namespace keyloom::res
