#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/deadline_probes.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/volume/volume_facts.h"

namespace keyloom::posix {

// Runs the probes of DeadlineProbes (platform/deadline_probes.h) in the volume probe, a small
// program of its own (probe/volume_probe_main.cpp), which looks at the paths and devices of the
// mounts, since any of those calls may wait for good on a file system whose server is gone, and
// a thread stuck in the kernel can be neither stopped nor left behind when the program ends.
// The probe is started once, from its own file, with an empty environment and nothing open but
// its socket, so that it holds nothing of this program's memory; it answers the mounts of a
// round side by side, each on a thread of its own.
//
// A mount that the probe tells is slow and has not answered whole by the deadline is left
// running; it has returned once the probe has answered it late, or has ended. The probe ends
// when this object goes, once its calls have returned.
class VolumeProbes {
  public:
    using Question = VolumeQuestion;
    using Answer = VolumeFacts;
    // The list and the place in it of a question left running.
    using Ticket = std::pair<std::uint32_t, std::uint32_t>;
    using Clock = std::chrono::steady_clock;

    explicit VolumeProbes(std::string probeProgram) : probeProgram_(std::move(probeProgram)) {}
    ~VolumeProbes();

    VolumeProbes(const VolumeProbes&) = delete;
    VolumeProbes& operator=(const VolumeProbes&) = delete;

    static std::string_view KeyOf(const VolumeQuestion& question) { return question.mountPoint; }

    // Starts the probe, if it is not running, so that it is ready by the first question. The
    // start goes on on a thread of its own while the caller goes on.
    void Start();

    // Takes the records that came since the last round, and has the probe running for the next.
    void Settle();

    bool HasReturned(const Ticket& ticket) const { return !stuck_.contains(ticket); }

    // What the probe found of each question by the deadline, in their order, with the parts that
    // came in: nothing of a question too long for a message, and of every one when the probe
    // cannot be started.
    std::vector<ProbeOutcome<VolumeFacts, Ticket>> Run(const std::vector<VolumeQuestion>& questions,
                                                       Clock::time_point deadline);

  private:
    // Takes the records that came since the last question: a late answer frees its mount. When
    // the probe has ended, forgets it, and the mounts it was stuck on with it.
    void TakeLateRecords();
    // Takes a record of an earlier question's: a late answer frees its mount.
    void TakeLate(const VolumeFacts& record);
    // Waits until a start under way is done; without a probe then, lets go of its socket.
    void FinishStart();
    // Lets go of the probe, which has ended or is to end.
    void Forget(bool ended);

    std::string probeProgram_;
    pid_t probe_ = -1;
    FileDescriptor socket_;
    std::thread starting_;
    std::uint32_t batch_ = 0;
    // The questions the probe is stuck on.
    std::set<Ticket> stuck_;
};

}  // namespace keyloom::posix
