#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "keyloom_module_tag.h"
#include "toolkit/native_backend.h"
#include "toolkit/qt/toolkit_module.h"

namespace keyloom::toolkit {
namespace {

// The folder of the running program, from the kernel, not from the command line or the
// environment: nothing outside the program can choose which module it loads.
std::string ProgramFolder() {
    std::string path(4096, '\0');
    const auto length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return {};
    }
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

std::unique_ptr<Backend> NativeBackend() {
    const auto folder = ProgramFolder();
    if (folder.empty()) {
        std::fputs("keyloom: cannot find where the program lies to load its window toolkit\n",
                   stderr);
        return nullptr;
    }
    // KEYLOOM_QT_MODULE is the module's path from the program's folder, the same in the build
    // tree as installed. The module is never unloaded: Qt does not survive that.
    const auto module = folder + KEYLOOM_QT_MODULE;
    void* const handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "keyloom: cannot load the window toolkit: %s\n", dlerror());
        return nullptr;
    }
    const auto newBackend =
        reinterpret_cast<decltype(&keyloom_new_qt_backend)>(dlsym(handle, kQtModuleEntry));
    if (newBackend == nullptr) {
        std::fprintf(stderr, "keyloom: %s is no window toolkit of this program\n", module.c_str());
        return nullptr;
    }
    // A module left from another build (an update that replaced the program only) would be
    // called through classes it does not have.
    const auto* const tag = static_cast<const char*>(dlsym(handle, kQtModuleTag));
    if (tag == nullptr || std::strcmp(tag, KEYLOOM_MODULE_TAG) != 0) {
        std::fprintf(stderr,
                     "keyloom: %s was not built with this program (build %s); reinstall Keyloom\n",
                     module.c_str(), KEYLOOM_MODULE_TAG);
        return nullptr;
    }
    // Null when the module found no display; it has said so.
    return std::unique_ptr<Backend>(newBackend());
}

}  // namespace keyloom::toolkit
