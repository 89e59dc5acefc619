/*
 * Picks one value out of the parsed assignments of an os-release text, treating a PRETTY_NAME set
 * to nothing like a missing one.
 */
#include "platform/posix/texts/os_release.h"

#include "platform/posix/texts/shell_assignments.h"

namespace keyloom::posix {

std::optional<std::string> PrettyNameFromOsRelease(std::string_view text) {
    const auto variables = ParseShellAssignments(text);
    const auto found = variables.find("PRETTY_NAME");
    if (found == variables.end() || found->second.empty()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace keyloom::posix
