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

struct ProgramPng {
    std::string_view fileName;
    const IconImage& drawing;
    int scale;
};

// The application icon's PNG files the build writes, each a drawing at a whole scale.
std::span<const ProgramPng> ProgramPngs();

}  // namespace keyloom::res
