#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/posix/file_descriptor.h"

namespace keyloom::posix {

// What a volume told a probe.
struct ProbedVolume {
    bool sizesKnown = false;  // statfs answered; the counts below are its own
    std::uint64_t blocks = 0;
    std::uint64_t freeBlocks = 0;
    std::uint64_t availableBlocks = 0;
    std::uint64_t fragmentSize = 0;
    std::uint64_t nameMax = 0;
    bool rootExamined = false;  // stat of the mount point answered
};

// Asks volumes that may never answer (network and FUSE file systems, whose server can be gone
// for good) from short-lived child processes, since a thread stuck in the kernel on such a
// volume can be neither stopped nor left behind when the program ends. The volumes are asked
// side by side and waited for together, for one deadline in all. A probe still silent at its
// deadline is left to the kernel, never waited for, and is not started again while it stays
// silent: its volume keeps reading as unanswered at once.
class VolumeProbes {
  public:
    explicit VolumeProbes(std::chrono::milliseconds deadline) : deadline_(deadline) {}

    // Drops the answers gathered so far, so that the next question asks the volumes again.
    void Forget() { answers_.clear(); }

    // The answer of the volume mounted at mountPoint. The first question after Forget asks it
    // together with every other of volumes not answered yet. Empty when the volume did not
    // answer by the deadline or its probe failed.
    std::optional<ProbedVolume> Ask(const std::string& mountPoint,
                                    const std::vector<std::string>& volumes);

  private:
    std::chrono::milliseconds deadline_;
    std::unordered_map<std::string, std::optional<ProbedVolume>> answers_;
    std::unordered_map<std::string, FileDescriptor> silent_;  // probes past their deadline
};

}  // namespace keyloom::posix
