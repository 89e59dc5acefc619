#include "platform/native_platform.h"

#include <unistd.h>

#include <string>

#include "platform/posix/posix_platform.h"

namespace keyloom {
namespace {

// The volume probe lies in the program's private folder, at KEYLOOM_VOLUME_PROBE_PATH from the
// folder above the program's own (the prefix it is installed in), in the build tree as installed.
// The program's file is the one the kernel says it runs, not one that the command line or the
// environment names: nothing outside the program chooses which probe it starts.
std::string VolumeProbeProgram() {
    std::string program(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", program.data(), program.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= program.size()) {
        return {};
    }
    program.resize(static_cast<std::size_t>(length));
    const std::size_t folder = program.rfind('/');
    const std::size_t prefix = folder > 0 ? program.rfind('/', folder - 1) : std::string::npos;
    if (prefix == std::string::npos) {
        return {};
    }
    return program.substr(0, prefix + 1) + KEYLOOM_VOLUME_PROBE_PATH;
}

}  // namespace

std::unique_ptr<Platform> NativePlatform() {
    return std::make_unique<posix::PosixPlatform>(VolumeProbeProgram());
}

}  // namespace keyloom
