#pragma once

#include "toolkit/program_words.h"

namespace keyloom::testing {

// The words the toolkit's tests hand it: not the program's, so that a test sees the toolkit
// show what it was given.
inline constexpr toolkit::ProgramWords kTestWords = {
    .title = "Loomtest",
    .commandName = "loomtest",
    .cannotOpenWindow = "cannot open a window and has to close",
    .unexpectedError = "has met an error and has to close",
};

}  // namespace keyloom::testing
