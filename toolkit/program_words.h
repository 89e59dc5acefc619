#pragma once

#include <string_view>

namespace keyloom::toolkit {

// What the toolkit says in the program's name, handed to it by the program before its first
// window, since a failure may come before any: the caption of its message boxes, the name that
// begins its lines on standard error, and the phrases of the failures that end the program. The
// toolkit puts a phrase into a sentence of each form: "<title> <phrase>." in a box,
// "<commandName>: <phrase>" on standard error. UTF-8, as layouts are; views of texts that
// outlive every backend.
struct ProgramWords {
    std::string_view title;
    std::string_view commandName;
    std::string_view cannotOpenWindow;
    std::string_view unexpectedError;
};

}  // namespace keyloom::toolkit
