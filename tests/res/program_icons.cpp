#include "tests/res/program_icons.h"

namespace keyloom::res {

std::span<const ProgramIcon> ProgramIcons() {
    static const ProgramIcon kIcons[] = {
        {"keyloom.ico", kApplicationIcon},
        {"sysinfo.ico", kSystemInfoIcon},
    };
    return kIcons;
}

std::span<const ProgramPng> ProgramPngs() {
    const Icon& icon = kApplicationIcon;
    static const ProgramPng kPngs[] = {
        {"keyloom-16.png", icon.images[1], 1},  {"keyloom-32.png", icon.images[0], 1},
        {"keyloom-48.png", icon.images[1], 3},  {"keyloom-64.png", icon.images[0], 2},
        {"keyloom-128.png", icon.images[0], 4}, {"keyloom-256.png", icon.images[0], 8},
    };
    return kPngs;
}

}  // namespace keyloom::res
