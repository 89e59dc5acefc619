#pragma once

#include <filesystem>

namespace keyloom::posix::testing {

// A directory of its own under the system's temporary directory, removed with everything in it.
// The path is empty when it could not be made.
class ScratchDirectory {
  public:
    ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace keyloom::posix::testing
