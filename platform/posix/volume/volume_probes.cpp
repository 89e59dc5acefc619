#include "platform/posix/volume/volume_probes.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <type_traits>
#include <unordered_set>

namespace keyloom::posix {
namespace {

static_assert(std::is_trivially_copyable_v<ProbedVolume>);

// Where the probe finds the pipe of its answer once everything else is closed.
constexpr int kAnswerDescriptor = 3;

struct Probe {
    std::string mountPoint;
    FileDescriptor answer;
};

// Runs in a child of a program that may have other threads, so it makes only calls that are
// safe there: system calls, no allocation, no locks. Nothing inherited stays open, neither the
// display connection, which would otherwise outlive the program, nor a terminal or a pipe that
// someone reads to its end.
[[noreturn]] void ProbeAndAnswer(const char* mountPoint, int answer, long openMax) {
    if (answer != kAnswerDescriptor && ::dup2(answer, kAnswerDescriptor) != kAnswerDescriptor) {
        ::_exit(1);
    }
    for (int fd = 0; fd < kAnswerDescriptor; ++fd) {
        ::close(fd);
    }
    if (::close_range(kAnswerDescriptor + 1, ~0U, 0) != 0) {
        for (long fd = kAnswerDescriptor + 1; fd < openMax; ++fd) {
            ::close(static_cast<int>(fd));
        }
    }
    ProbedVolume volume;
    struct statfs sizes {};
    if (::statfs(mountPoint, &sizes) == 0) {
        volume.sizesKnown = true;
        volume.blocks = sizes.f_blocks;
        volume.freeBlocks = sizes.f_bfree;
        volume.availableBlocks = sizes.f_bavail;
        volume.fragmentSize = static_cast<std::uint64_t>(sizes.f_frsize);
        volume.nameMax = static_cast<std::uint64_t>(sizes.f_namelen);
    }
    struct stat status {};
    volume.rootExamined = ::stat(mountPoint, &status) == 0;
    const bool written =
        ::write(kAnswerDescriptor, &volume, sizeof volume) == static_cast<ssize_t>(sizeof volume);
    ::_exit(written ? 0 : 1);
}

// The reading end of the probe's answer; nothing when no probe could be started. The probe
// runs in a grandchild: the child ends at once and is reaped here, and the grandchild, handed
// to the system's reaper, never becomes a zombie of this program however long it is stuck.
FileDescriptor StartProbe(const std::string& mountPoint) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return {};
    }
    FileDescriptor reader(ends[0]);
    FileDescriptor writer(ends[1]);
    const long openMax = ::sysconf(_SC_OPEN_MAX);
    const pid_t child = ::fork();
    if (child < 0) {
        return {};
    }
    if (child == 0) {
        if (::fork() == 0) {
            ProbeAndAnswer(mountPoint.c_str(), writer.get(), openMax);
        }
        ::_exit(0);
    }
    writer = FileDescriptor();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return reader;
}

std::optional<ProbedVolume> ReadAnswer(int answer) {
    ProbedVolume volume;
    ssize_t count = 0;
    do {
        count = ::read(answer, &volume, sizeof volume);
    } while (count < 0 && errno == EINTR);
    if (count != static_cast<ssize_t>(sizeof volume)) {
        return std::nullopt;
    }
    return volume;
}

// A probe that has answered or ended since it went silent.
bool HasSettled(const FileDescriptor& answer) {
    struct pollfd probe {
        .fd = answer.get(), .events = POLLIN, .revents = 0
    };
    return ::poll(&probe, 1, 0) != 0;
}

}  // namespace

std::optional<ProbedVolume> VolumeProbes::Ask(const std::string& mountPoint,
                                              const std::vector<std::string>& volumes) {
    if (const auto known = answers_.find(mountPoint); known != answers_.end()) {
        return known->second;
    }
    std::unordered_set<std::string_view> present(volumes.begin(), volumes.end());
    present.insert(mountPoint);
    // A probe of a volume that is no longer mounted has nothing left to tell.
    std::erase_if(silent_,
                  [&present](const auto& entry) { return !present.contains(entry.first); });

    std::vector<Probe> probes;
    for (const std::string_view volume : present) {
        const std::string name(volume);
        if (answers_.contains(name)) {
            continue;
        }
        answers_[name] = std::nullopt;
        if (const auto silent = silent_.find(name); silent != silent_.end()) {
            if (!HasSettled(silent->second)) {
                continue;
            }
            silent_.erase(silent);
        }
        if (auto answer = StartProbe(name)) {
            probes.push_back({name, std::move(answer)});
        }
    }

    const auto deadline = std::chrono::steady_clock::now() + deadline_;
    std::vector<struct pollfd> waiting;
    while (!probes.empty()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        waiting.clear();
        for (const Probe& probe : probes) {
            waiting.push_back({.fd = probe.answer.get(), .events = POLLIN, .revents = 0});
        }
        const int ready = ::poll(waiting.data(), waiting.size(), static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            break;
        }
        for (std::size_t i = waiting.size(); i-- > 0;) {
            if (waiting[i].revents != 0) {
                answers_[probes[i].mountPoint] = ReadAnswer(probes[i].answer.get());
                probes.erase(probes.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    for (Probe& probe : probes) {
        silent_[probe.mountPoint] = std::move(probe.answer);
    }
    return answers_[mountPoint];
}

}  // namespace keyloom::posix
