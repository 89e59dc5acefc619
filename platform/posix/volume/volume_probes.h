#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/volume/volume_facts.h"

namespace keyloom::posix {

// Asks the volume probe, a small program of its own (probe/volume_probe_main.cpp), what the
// paths and devices of the mounts show, since any of those calls may wait for good on a file
// system whose server is gone, and a thread stuck in the kernel can be neither stopped nor left
// behind when the program ends. One probe answers all the mounts of a question, side by side,
// within one deadline in all. The probe is started from its own file with an empty environment,
// so that it holds nothing of this program's memory.
//
// A probe still stuck on some mounts at its deadline is left to the kernel and never waited
// for; while it stays stuck on them, those mounts are not asked again, and read as unanswered
// at once. It ends by itself when the calls return, or when this object goes.
class VolumeProbes {
  public:
    VolumeProbes(std::string probeProgram, std::chrono::milliseconds deadline)
        : probeProgram_(std::move(probeProgram)), deadline_(deadline) {}

    // What the probe found of each question, in their order, with the parts that came in by the
    // deadline; empty for a mount of which nothing came, one a probe of an earlier question is
    // still stuck on, and every one when no probe could be started.
    std::vector<std::optional<VolumeFacts>> Ask(const std::vector<VolumeQuestion>& questions);

  private:
    // A probe past its deadline: the end of its answers, open until it has ended, and the mount
    // points it is stuck on.
    struct StuckProbe {
        FileDescriptor answers;
        std::unordered_set<std::string> mountPoints;
    };

    // Takes what stuck probes have answered since, and forgets those that have ended.
    void Settle();

    std::string probeProgram_;
    std::chrono::milliseconds deadline_;
    std::vector<StuckProbe> stuck_;
};

}  // namespace keyloom::posix
