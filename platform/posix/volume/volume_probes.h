#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/volume/volume_facts.h"

namespace keyloom::posix {

// Asks the volume probe, a small program of its own (probe/volume_probe_main.cpp), what the
// paths and devices of the mounts show, since any of those calls may wait for good on a file
// system whose server is gone, and a thread stuck in the kernel can be neither stopped nor left
// behind when the program ends. The probe is started once, from its own file, with an empty
// environment and nothing open but its socket, so that it holds nothing of this program's
// memory; it answers the mounts of a question side by side, and each question is waited for one
// deadline in all.
//
// A mount that the probe is stuck on at the deadline is not asked again while it stays stuck,
// and reads as unanswered at once; it is asked again once the probe has answered it late. The
// probe ends when this object goes, once its calls have returned.
class VolumeProbes {
  public:
    VolumeProbes(std::string probeProgram, std::chrono::milliseconds deadline)
        : probeProgram_(std::move(probeProgram)), deadline_(deadline) {}
    ~VolumeProbes();

    VolumeProbes(const VolumeProbes&) = delete;
    VolumeProbes& operator=(const VolumeProbes&) = delete;

    // Starts the probe, if it is not running, so that it is ready by the first question. The
    // start goes on on a thread of its own while the caller goes on.
    void Start();

    // What the probe found of each question, in their order, with the parts that came in by the
    // deadline; empty for a mount of which nothing came, one the probe is still stuck on from an
    // earlier question, and every one when the probe cannot be started.
    std::vector<std::optional<VolumeFacts>> Ask(const std::vector<VolumeQuestion>& questions);

  private:
    // Takes the records that came since the last question: a late answer frees its mount. When
    // the probe has ended, forgets it, and the mounts it was stuck on with it.
    void Settle();
    // Takes a record of an earlier question's: a late answer frees its mount.
    void TakeLate(const VolumeFacts& record);
    // Waits until a start under way is done; without a probe then, lets go of its socket.
    void FinishStart();
    // Lets go of the probe, which has ended or is to end.
    void Forget(bool ended);

    std::string probeProgram_;
    std::chrono::milliseconds deadline_;
    pid_t probe_ = -1;
    FileDescriptor socket_;
    std::thread starting_;
    std::uint32_t batch_ = 0;
    // The mounts the probe is stuck on, by the list and the place in it of their question.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> stuck_;
};

}  // namespace keyloom::posix
