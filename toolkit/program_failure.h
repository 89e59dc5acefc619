#pragma once

#include <functional>

namespace keyloom::toolkit {

// Why the program has to close, as far as the user is told: the system's words for a lack of
// memory follow the program's own; any other failure has the program's words alone.
enum class Failure { OutOfMemory, Other };

// Runs the program and returns its exit status. An exception that escapes it ends the program
// as one in a window's handler does: `show` tells the user, and the status is 1.
int EndOnException(const std::function<int()>& program, const std::function<void(Failure)>& show);

}  // namespace keyloom::toolkit
