#pragma once

#include <memory>

#include "toolkit/backend.h"

namespace keyloom::toolkit {

// The window toolkit of the system the program runs on, ready for windows; each backend
// folder defines it once. The program's command line is not passed on: it takes none.
// Null, with the reason on standard error, when the toolkit cannot be loaded.
std::unique_ptr<Backend> NativeBackend();

}  // namespace keyloom::toolkit
