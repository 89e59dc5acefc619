#include "toolkit/qt/runtime_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace keyloom::toolkit::qt {
namespace {

// What Qt takes as a runtime directory without making or changing anything: a directory, not a
// link to one, of the user's own, with mode 0700.
bool IsPrivateDirectory(const std::string& path) {
    struct stat facts {};
    return !path.empty() && path.front() == '/' && lstat(path.c_str(), &facts) == 0 &&
           S_ISDIR(facts.st_mode) && facts.st_uid == geteuid() && (facts.st_mode & 07777) == 0700;
}

}  // namespace

RuntimeDirectoryForStart::RuntimeDirectoryForStart() {
    const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
    // Qt ignores a path that is not absolute, as the XDG rules say.
    if (runtime != nullptr && *runtime == '/') {
        return;
    }
    const char* const home = std::getenv("HOME");
    for (const std::string& candidate :
         {"/run/user/" + std::to_string(geteuid()), std::string(home != nullptr ? home : "")}) {
        if (IsPrivateDirectory(candidate)) {
            lent_ = setenv("XDG_RUNTIME_DIR", candidate.c_str(), 1) == 0;
            return;
        }
    }
}

RuntimeDirectoryForStart::~RuntimeDirectoryForStart() {
    if (lent_) {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

}  // namespace keyloom::toolkit::qt
