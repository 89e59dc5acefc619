#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace keyloom::posix {

// The PRETTY_NAME of an os-release text; empty when it is missing or empty.
std::optional<std::string> PrettyNameFromOsRelease(std::string_view text);

}  // namespace keyloom::posix
