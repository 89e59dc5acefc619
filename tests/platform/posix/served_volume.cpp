/*
 * Speaks the kernel's FUSE protocol directly over /dev/fuse, just enough for a mounted root
 * directory and its sizes. Mount opens the device, mounts with it and starts the thread that runs
 * Serve, which reads one request at a time and passes it to Answer or, while stalled, holds it
 * back. The test steers the running thread through atomics: the block count and the stall flag.
 * The destructor ends the thread before it unmounts.
 */
#include "tests/platform/posix/served_volume.h"

#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace keyloom::posix::testing {
namespace {

// Writes one reply: the header and, when the request succeeded, its payload.
void Reply(int device, std::uint64_t unique, int error, const void* payload, std::size_t size) {
    fuse_out_header header{};
    header.unique = unique;
    header.error = error;
    // An error reply is the bare header of 16 bytes; a statfs answer adds its 80 bytes, so len is
    // 96. Header and payload share one buffer because the device takes each write as one whole
    // reply.
    std::vector<char> reply(sizeof header + (error == 0 ? size : 0));
    header.len = static_cast<std::uint32_t>(reply.size());
    std::memcpy(reply.data(), &header, sizeof header);
    if (error == 0 && size != 0) {
        std::memcpy(reply.data() + sizeof header, payload, size);
    }
    [[maybe_unused]] const ssize_t written = ::write(device, reply.data(), reply.size());
}

}  // namespace

ServedVolume::~ServedVolume() {
    // The thread exists only after a successful Mount, so a failed one leaves nothing here to stop
    // or unmount.
    if (server_.joinable()) {
        stopping_ = true;
        server_.join();
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
    }
}

bool ServedVolume::Mount(const std::filesystem::path& mountPoint, std::uint64_t blocks) {
    blocks_ = blocks;
    device_ = FileDescriptor(::open("/dev/fuse", O_RDWR | O_CLOEXEC));
    if (!device_) {
        return false;
    }
    // The rootmode is octal: 40000 is the file type S_IFDIR, the same type that Answer gives for
    // the root.
    const std::string options = "fd=" + std::to_string(device_.get()) +
                                ",rootmode=40000,user_id=" + std::to_string(::getuid()) +
                                ",group_id=" + std::to_string(::getgid());
    if (::mount("keyloom", mountPoint.c_str(), kFsType, MS_NOSUID | MS_NODEV, options.c_str()) !=
        0) {
        return false;
    }
    mountPoint_ = mountPoint;
    // Started last, since Serve needs the open device and the block count set above.
    server_ = std::thread([this] { Serve(); });
    return true;
}

// Answers the kernel's first request, the sizes and the root's attributes; everything else is
// not implemented, which the kernel takes as an answer too.
void ServedVolume::Serve() {
    // The kernel refuses a read into less than FUSE_MIN_READ_BUFFER, and a request has to fit into
    // a single read.
    std::vector<char> buffer(FUSE_MIN_READ_BUFFER + 64 * 1024);
    std::vector<std::vector<char>> held;
    while (!stopping_) {
        // Checked on every round, so after Resume the held requests are answered in their order of
        // arrival once the current poll ends, at most about 50 ms later when nothing new comes in.
        if (!stalled_) {
            for (const auto& request : held) {
                Answer(request);
            }
            held.clear();
        }
        // Woken now and then to see whether the test is done, since a read of the device that
        // waits for a request cannot be cut short.
        pollfd device{.fd = device_.get(), .events = POLLIN, .revents = 0};
        if (::poll(&device, 1, 50) <= 0) {
            continue;
        }
        const ssize_t count = ::read(device_.get(), buffer.data(), buffer.size());
        // A signal, or a request withdrawn before it was read, ends only this read and not the
        // serving.
        if (count < 0 && (errno == EINTR || errno == ENOENT)) {
            continue;
        }
        // The cast keeps the comparison signed; otherwise a count of -1 would turn into a huge
        // number and pass as a full request.
        if (count < static_cast<ssize_t>(sizeof(fuse_in_header))) {
            return;  // unmounted
        }
        std::vector<char> request(buffer.begin(), buffer.begin() + count);
        fuse_in_header header{};
        std::memcpy(&header, request.data(), sizeof header);
        // Counted on arrival, so a stalled request counts at once and not again when it is
        // answered later.
        if (header.opcode == FUSE_STATFS) {
            ++sizeRequests_;
        }
        // The first request is answered even while stalled, because the kernel holds the others
        // back until then and they would never arrive to be counted.
        if (stalled_ && header.opcode != FUSE_INIT) {
            held.push_back(std::move(request));
        } else {
            Answer(request);
        }
    }
}

void ServedVolume::Answer(const std::vector<char>& request) {
    fuse_in_header header{};
    std::memcpy(&header, request.data(), sizeof header);
    const char* body = request.data() + sizeof header;
    switch (header.opcode) {
        case FUSE_INIT: {
            fuse_init_in in{};
            // Kernels differ in how much they send here, so the copy stops at the shorter length
            // and the rest stays zero.
            std::memcpy(&in, body, std::min(sizeof in, request.size() - sizeof header));
            fuse_init_out out{};
            out.major = FUSE_KERNEL_VERSION;
            out.minor = std::min<std::uint32_t>(in.minor, FUSE_KERNEL_MINOR_VERSION);
            out.max_readahead = in.max_readahead;
            out.max_write = 4096;
            Reply(device_.get(), header.unique, 0, &out, sizeof out);
            break;
        }
        case FUSE_STATFS: {
            fuse_statfs_out out{};
            // With 100 blocks this gives 50 free, 25 available and a total of 100 * 4096 = 409600
            // bytes; the three differ so that a mix-up shows.
            out.st.blocks = blocks_;
            out.st.bfree = blocks_ / 2;
            out.st.bavail = blocks_ / 4;
            out.st.bsize = kBlockSize;
            out.st.frsize = kBlockSize;
            out.st.namelen = 255;
            Reply(device_.get(), header.unique, 0, &out, sizeof out);
            break;
        }
        case FUSE_GETATTR: {
            fuse_attr_out out{};
            out.attr.ino = FUSE_ROOT_ID;
            out.attr.mode = S_IFDIR | 0755;
            out.attr.nlink = 2;
            Reply(device_.get(), header.unique, 0, &out, sizeof out);
            break;
        }
        case FUSE_FORGET:
        case FUSE_BATCH_FORGET:
            break;  // no reply is awaited
        default:
            Reply(device_.get(), header.unique, -ENOSYS, nullptr, 0);
            break;
    }
}

}  // namespace keyloom::posix::testing
