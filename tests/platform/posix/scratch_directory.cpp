/*
 * Makes a uniquely named directory with mkdtemp and removes its whole tree on destruction.
 */
#include "tests/platform/posix/scratch_directory.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace keyloom::posix::testing {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "keyloom-posix-XXXXXX").native();
    if (::mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

ScratchDirectory::~ScratchDirectory() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace keyloom::posix::testing
