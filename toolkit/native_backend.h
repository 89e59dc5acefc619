#pragma once

#include <memory>

#include "toolkit/backend.h"
#include "toolkit/program_failure.h"
#include "toolkit/program_words.h"

namespace keyloom::toolkit {

// The window toolkit of the system the program runs on, ready for windows; each backend
// folder defines it once. The program's command line is not passed on: it takes none.
// Null, with the reason on standard error, when the toolkit cannot be loaded.
std::unique_ptr<Backend> NativeBackend(const ProgramWords& words);

// Tells the user that the program has to close, in the system's way, with no backend: the
// failure may come before the toolkit is loaded, or from the toolkit itself.
void ShowNativeFailure(const ProgramWords& words, Failure failure);

}  // namespace keyloom::toolkit
