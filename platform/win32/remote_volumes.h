#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/deadline_probes.h"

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

// Runs the probes of DeadlineProbes (platform/deadline_probes.h) on worker threads, one a
// volume: a thread stuck in a Win32 call can be neither stopped nor waited for, so it is left
// behind (detached) and writes its late answer into state it owns a share of, which outlives
// this object when it has to.
class VolumeWorkers {
  public:
    // Asks the system about one volume; runs on a worker thread, so it must hold no reference
    // to anything that can go away before it returns.
    using Query = std::function<RemoteVolume(const std::string& root)>;

    // What one worker hands back, guarded by the lock of the Signal shared with it.
    struct Slot {
        bool done = false;
        RemoteVolume volume;
    };

    // The system's milliseconds since it started, without the C++ library's clocks, which
    // would bring a whole POSIX threads layer into the program.
    struct TickClock {
        using rep = std::uint64_t;
        using period = std::milli;
        using duration = std::chrono::duration<rep, period>;
        using time_point = std::chrono::time_point<TickClock>;
        static constexpr bool is_steady = true;
        static time_point now();
    };

    using Question = std::string;  // the root of the volume, in the ANSI code page
    using Answer = RemoteVolume;
    using Ticket = std::shared_ptr<Slot>;
    using Clock = TickClock;

    explicit VolumeWorkers(Query query);
    ~VolumeWorkers();

    VolumeWorkers(const VolumeWorkers&) = delete;
    VolumeWorkers& operator=(const VolumeWorkers&) = delete;

    static std::string_view KeyOf(const std::string& root) { return root; }

    // The workers hand their answers over as they come: nothing waits to be taken in.
    void Settle() {}

    bool HasReturned(const Ticket& slot) const;

    // Starts a worker for each root and waits for them until the deadline. A root whose worker
    // cannot be started reads as a volume that answered nothing.
    std::vector<ProbeOutcome<RemoteVolume, Ticket>> Run(const std::vector<std::string>& roots,
                                                        Clock::time_point deadline);

    // How many workers were started in all. Each is a thread, and one stuck for good stays one
    // until the program ends, so this is what a drive that never answers costs.
    std::size_t WorkersStarted() const { return workersStarted_; }

  private:
    // The lock and the wake-up that workers and the asker share; Windows' own, not the C++
    // library's, for the same reason as the clock's.
    struct Signal;
    // What a worker thread is handed: copies and shares only.
    struct Worker;

    Query query_;
    std::shared_ptr<Signal> signal_;
    std::size_t workersStarted_ = 0;
};

// Asks the volumes of network drives, whose server may never answer: all of a report's
// together, the first time one of them is asked about, for one deadline in all. A worker still
// silent at its deadline is not started again for its drive while it stays silent: the drive
// keeps reading as unanswered at once, even when it has left the drive list and come back.
class RemoteVolumes {
  public:
    using Query = VolumeWorkers::Query;

    RemoteVolumes(Query query, std::chrono::milliseconds deadline)
        : workers_(deadline, std::move(query)) {}

    // Drops the answers gathered so far, so that the next question asks the volumes again.
    void Forget() { workers_.BeginReport(); }

    // The answer of the volume at root. The first question after Forget asks it together with
    // every other of roots not answered yet. Empty when it did not answer by the deadline.
    std::optional<RemoteVolume> Ask(const std::string& root, const std::vector<std::string>& roots);

    // How many workers were started in all (VolumeWorkers::WorkersStarted).
    std::size_t WorkersStarted() const { return workers_.ProbeRunner().WorkersStarted(); }

  private:
    DeadlineProbes<VolumeWorkers> workers_;
};

}  // namespace keyloom::win32
