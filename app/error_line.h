#pragma once

#include <string>
#include <string_view>

#include "app/product.h"

namespace keyloom {

// A line on standard error as the program writes them: its name, then what went wrong.
inline std::string ErrorLine(std::string_view text) {
    return std::string(kCommandName) + ": " + std::string(text) + "\r\n";
}

}  // namespace keyloom
