#include <cerrno>
#include <cstring>

#include "toolkit/native_backend.h"
#include "toolkit/qt/error_line.h"

namespace keyloom::toolkit {

// One line on standard error, as when there is no display: the failure may come before the
// window toolkit's module is loaded, or on the command line, which opens no window.
void ShowNativeFailure(const ProgramWords& words, Failure failure) {
    qt::PrintErrorLine(words.commandName, words.unexpectedError,
                       failure == Failure::OutOfMemory ? std::strerror(ENOMEM) : "");
}

}  // namespace keyloom::toolkit
