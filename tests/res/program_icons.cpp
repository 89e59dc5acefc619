#include "tests/res/program_icons.h"

namespace keyloom::res {

std::span<const ProgramIcon> ProgramIcons() {
    static const ProgramIcon kIcons[] = {
        {"keyloom.ico", ApplicationIcon()},
        {"sysinfo.ico", SystemInfoIcon()},
    };
    return kIcons;
}

}  // namespace keyloom::res
