#include "platform/native_platform.h"

#include <filesystem>
#include <system_error>

#include "platform/posix/posix_platform.h"

namespace keyloom {
namespace {

// The volume probe lies in the program's private folder, at KEYLOOM_VOLUME_PROBE_PATH from the
// program's own folder, in the build tree as installed. The program's file is the one the kernel
// says it runs, not one that the command line or the environment names: nothing outside the
// program chooses which probe it starts.
std::string VolumeProbeProgram() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return (program.parent_path() / KEYLOOM_VOLUME_PROBE_PATH).lexically_normal();
}

}  // namespace

std::unique_ptr<Platform> NativePlatform() {
    return std::make_unique<posix::PosixPlatform>(VolumeProbeProgram());
}

}  // namespace keyloom
