#include <cerrno>
#include <cstdio>
#include <cstring>

#include "toolkit/native_backend.h"

namespace keyloom::toolkit {

// One line on standard error, as when there is no display: the failure may come before the
// window toolkit's module is loaded, or on the command line, which opens no window.
void ShowNativeFailure(Failure failure) {
    if (failure == Failure::OutOfMemory) {
        std::fprintf(stderr, "keyloom: has met an error and has to close: %s\n",
                     std::strerror(ENOMEM));
    } else {
        std::fputs("keyloom: has met an error and has to close\n", stderr);
    }
}

}  // namespace keyloom::toolkit
