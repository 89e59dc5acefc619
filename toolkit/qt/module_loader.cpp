#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "keyloom_module_tag.h"
#include "toolkit/native_backend.h"
#include "toolkit/qt/error_line.h"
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

std::unique_ptr<Backend> NativeBackend(const ProgramWords& words) {
    const auto fail = [&words](std::string_view text, std::string_view reason = {}) {
        qt::PrintErrorLine(words.commandName, text, reason);
        return nullptr;
    };
    const auto folder = ProgramFolder();
    if (folder.empty()) {
        return fail("cannot find where the program lies to load its window toolkit");
    }
    // KEYLOOM_QT_MODULE is the module's path from the program's folder, the same in the build
    // tree as installed. The module is never unloaded: Qt does not survive that.
    const auto module = folder + KEYLOOM_QT_MODULE;
    void* const handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* const reason = dlerror();
        return fail("cannot load the window toolkit", reason != nullptr ? reason : "");
    }
    const auto newBackend =
        reinterpret_cast<decltype(&keyloom_new_qt_backend)>(dlsym(handle, kQtModuleEntry));
    if (newBackend == nullptr) {
        return fail(module + " is no window toolkit of this program");
    }
    // A module left from another build (an update that replaced the program only) would be
    // called through classes it does not have.
    const auto* const tag = static_cast<const char*>(dlsym(handle, kQtModuleTag));
    if (tag == nullptr || std::strcmp(tag, KEYLOOM_MODULE_TAG) != 0) {
        return fail(module +
                    " was not built with this program (build " KEYLOOM_MODULE_TAG "); reinstall " +
                    std::string(words.title));
    }
    // Null when the module found no display; it has said so.
    return std::unique_ptr<Backend>(newBackend(words));
}

}  // namespace keyloom::toolkit
