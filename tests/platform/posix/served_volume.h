#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/posix/file_descriptor.h"

namespace keyloom::posix::testing {

// A FUSE file system served by a thread of this process, as a served drive of the platform: an
// empty root directory whose size in blocks the test sets and may change while it is mounted.
// Mounting it needs root and /dev/fuse.
class ServedVolume {
  public:
    static constexpr std::uint64_t kBlockSize = 4096;
    // The type the mount table shows, one of the served file systems.
    static constexpr const char* kFsType = "fuse.keyloom";

    ServedVolume() = default;
    ServedVolume(const ServedVolume&) = delete;
    ServedVolume& operator=(const ServedVolume&) = delete;
    ~ServedVolume();

    // Mounts it at mountPoint and starts serving it. False when it cannot be mounted.
    bool Mount(const std::filesystem::path& mountPoint, std::uint64_t blocks);

    // The size that its statfs answers from now on.
    void SetBlocks(std::uint64_t blocks) { blocks_ = blocks; }

    // From Stall on, requests are taken but not answered, as by a server that is gone; Resume
    // answers them and those that follow.
    void Stall() { stalled_ = true; }
    void Resume() { stalled_ = false; }

    // How many requests for its sizes it has been sent.
    int SizeRequests() const { return sizeRequests_; }

  private:
    void Serve();
    void Answer(const std::vector<char>& request);

    std::filesystem::path mountPoint_;
    FileDescriptor device_;
    std::atomic<std::uint64_t> blocks_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> stalled_ = false;
    std::atomic<int> sizeRequests_ = 0;
    std::thread server_;
};

}  // namespace keyloom::posix::testing
