#include <memory>

#include "toolkit/native_backend.h"
#include "toolkit/win32/win32_backend.h"

namespace keyloom::toolkit {

std::unique_ptr<Backend> NativeBackend(const ProgramWords& words) {
    return std::make_unique<win32::Win32Backend>(words);
}

}  // namespace keyloom::toolkit
