#pragma once

#include <span>
#include <string_view>

#include "res/icons.h"

namespace keyloom::res {

struct ProgramIcon {
    std::string_view fileName;
    const Icon& icon;
};

// The program's icons with the names the build writes them under.
std::span<const ProgramIcon> ProgramIcons();

}  // namespace keyloom::res
