#pragma once

#include <optional>
#include <span>
#include <string>

#include "tests/app/lifetime_model.h"

namespace keyloom::lifetime {

// Starts the program's windows on the headless toolkit with a fake platform, as main does, lets
// the actions happen to them and compares them with the model after every step, and while each
// message box is up. An action that the model does not allow at its turn is left out, for both.
// Returns what first differed, and where; nothing if they agreed throughout.
std::optional<std::string> RunAgainstModel(std::span<const Action> actions);

}  // namespace keyloom::lifetime
