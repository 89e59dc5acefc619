#pragma once

#include <cstdio>
#include <string_view>

namespace keyloom::toolkit::qt {

// One line on standard error in the program's name, as the program's own lines are:
// "<commandName>: <text>: <reason>", the reason left out where it is empty.
// Written without allocating, so that it serves after a lack of memory too.
inline void PrintErrorLine(std::string_view commandName, std::string_view text,
                           std::string_view reason = {}) {
    const auto length = [](std::string_view part) { return static_cast<int>(part.size()); };
    std::fprintf(stderr, "%.*s: %.*s%s%.*s\n", length(commandName), commandName.data(),
                 length(text), text.data(), reason.empty() ? "" : ": ", length(reason),
                 reason.data());
}

}  // namespace keyloom::toolkit::qt
