#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace keyloom::win32 {

// What the volume of a network drive told a worker, each part only when its call answered.
struct RemoteVolume {
    struct Space {
        std::uint64_t freeBytesAvailable = 0;
        std::uint64_t totalBytes = 0;
        std::uint64_t totalFreeBytes = 0;
    };
    struct Identity {
        std::uint32_t serialNumber = 0;
        std::uint32_t maximumComponentLength = 0;
        std::uint32_t fileSystemFlags = 0;
        std::string label;
    };
    std::optional<Space> space;
    std::optional<Identity> identity;
};

// Asks the volumes of network drives, whose server may never answer, on worker threads: a
// thread stuck in a Win32 call can be neither stopped nor waited for, so it is left behind
// (detached) and writes its late answer into state it owns a share of, which outlives this
// object when it has to. The volumes are asked side by side and waited for together, for one
// deadline in all. A worker still silent at its deadline is not started again for its drive
// while it stays silent: the drive keeps reading as unanswered at once.
class RemoteVolumes {
  public:
    // Asks the system about one volume; runs on a worker thread, so it must hold no reference
    // to anything that can go away before it returns.
    using Query = std::function<RemoteVolume(const std::string& root)>;

    RemoteVolumes(Query query, std::chrono::milliseconds deadline);
    ~RemoteVolumes();

    RemoteVolumes(const RemoteVolumes&) = delete;
    RemoteVolumes& operator=(const RemoteVolumes&) = delete;

    // Drops the answers gathered so far, so that the next question asks the volumes again.
    void Forget() { answers_.clear(); }

    // The answer of the volume at root. The first question after Forget asks it together with
    // every other of roots not answered yet. Empty when it did not answer by the deadline.
    std::optional<RemoteVolume> Ask(const std::string& root, const std::vector<std::string>& roots);

    // How many workers were started in all. Each is a thread, and one stuck for good stays one
    // until the program ends, so this is what a drive that never answers costs.
    std::size_t WorkersStarted() const { return workersStarted_; }

  private:
    // What one worker hands back, guarded by the lock of the Signal shared with it.
    struct Slot {
        bool done = false;
        RemoteVolume volume;
    };
    // The lock and the wake-up that workers and the asker share; Windows' own, not the C++
    // library's, which would bring a whole POSIX threads layer into the program.
    struct Signal;
    // What a worker thread is handed: copies and shares only.
    struct Worker;

    Query query_;
    std::chrono::milliseconds deadline_;
    std::shared_ptr<Signal> signal_;
    std::unordered_map<std::string, std::optional<RemoteVolume>> answers_;
    std::unordered_map<std::string, std::shared_ptr<Slot>> silent_;  // workers past their deadline
    std::size_t workersStarted_ = 0;
};

}  // namespace keyloom::win32
