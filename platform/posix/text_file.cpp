#include "platform/posix/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/file_descriptor.h"

namespace keyloom::posix {
namespace {

constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;

}  // namespace

std::optional<std::string> ReadToEnd(int descriptor) {
    std::string contents;
    char chunk[16 * 1024];
    while (true) {
        const ssize_t count = ::read(descriptor, chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (count == 0) {
            return contents;
        }
        contents.append(chunk, static_cast<std::size_t>(count));
        if (contents.size() > kMaxFileSize) {
            return std::nullopt;
        }
    }
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    // Non-blocking, so that a FIFO in the place of the file cannot hang the open.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return ReadToEnd(file.get());
}

}  // namespace keyloom::posix
