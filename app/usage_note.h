#pragma once

#include <string_view>

namespace keyloom {

// What the help adds for the system the program is built for: lines ending with CR LF, or
// nothing.
std::string_view UsageNote();

}  // namespace keyloom
