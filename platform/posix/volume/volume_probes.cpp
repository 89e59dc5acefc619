#include "platform/posix/volume/volume_probes.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace keyloom::posix {
namespace {

struct Pipe {
    FileDescriptor reader;
    FileDescriptor writer;
};

std::optional<Pipe> MakePipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    return Pipe{FileDescriptor(ends[0]), FileDescriptor(ends[1])};
}

// The questions go through a socket, which can be written without the signal that writing to a
// pipe whose reader has ended raises, and which would end this program.
std::optional<Pipe> MakeQuestionSocket() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return std::nullopt;
    }
    return Pipe{FileDescriptor(ends[0]), FileDescriptor(ends[1])};
}

struct RunningProbe {
    FileDescriptor questions;  // this program's end
    FileDescriptor answers;    // read without blocking
};

// Starts the probe with the pipes as its standard input and output, nothing else open and no
// environment, and waits for the start to fork the probe off (volume_probe_main.cpp).
std::optional<RunningProbe> StartProbe(const std::string& program) {
    auto questions = MakeQuestionSocket();
    auto answers = MakePipe();
    if (!questions || !answers) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) {
        return std::nullopt;
    }
    const bool prepared =
        ::posix_spawn_file_actions_adddup2(&actions, questions->reader.get(), STDIN_FILENO) == 0 &&
        ::posix_spawn_file_actions_adddup2(&actions, answers->writer.get(), STDOUT_FILENO) == 0 &&
        ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0) ==
            0 &&
        ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0;
    pid_t child = -1;
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    char* const environment[] = {nullptr};
    const bool started = prepared && ::posix_spawn(&child, program.c_str(), &actions, nullptr,
                                                   arguments, environment) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    if (!started) {
        return std::nullopt;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    if (::fcntl(answers->reader.get(), F_SETFL, O_NONBLOCK) != 0) {
        return std::nullopt;
    }
    return RunningProbe{std::move(questions->writer), std::move(answers->reader)};
}

// Reads the whole records that are there without waiting, keeping a part of one for the next
// read. False once the probe has ended and everything it wrote is read.
template <typename Take>
bool ReadRecords(int answers, std::string& pending, const Take& take) {
    char chunk[16 * sizeof(VolumeFacts)];
    while (true) {
        const ssize_t count = ::read(answers, chunk, sizeof chunk);
        if (count < 0) {
            return errno == EINTR || errno == EAGAIN;
        }
        if (count == 0) {
            return false;
        }
        pending.append(chunk, static_cast<std::size_t>(count));
        std::size_t used = 0;
        for (; pending.size() - used >= sizeof(VolumeFacts); used += sizeof(VolumeFacts)) {
            VolumeFacts record;
            std::memcpy(&record, pending.data() + used, sizeof record);
            take(record);
        }
        pending.erase(0, used);
    }
}

}  // namespace

void VolumeProbes::Settle() {
    std::erase_if(stuck_, [](StuckProbe& probe) {
        std::string pending;
        const bool running = ReadRecords(probe.answers.get(), pending, [](const VolumeFacts&) {});
        // What a stuck probe answers late is not kept: the next question asks afresh. That it
        // answered at all shows it moved, and once it has ended it holds up nothing.
        return !running;
    });
}

std::vector<std::optional<VolumeFacts>> VolumeProbes::Ask(
    const std::vector<VolumeQuestion>& questions) {
    std::vector<std::optional<VolumeFacts>> facts(questions.size());
    Settle();
    std::string request;
    std::vector<std::size_t> asked;  // the index in questions of each question the probe gets
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const bool stuck = std::any_of(stuck_.begin(), stuck_.end(), [&](const StuckProbe& p) {
            return p.mountPoints.contains(questions[i].mountPoint);
        });
        if (!stuck) {
            request += EncodeQuestion(questions[i]);
            asked.push_back(i);
        }
    }
    if (asked.empty()) {
        return facts;
    }
    auto probe = StartProbe(probeProgram_);
    if (!probe) {
        return facts;
    }

    std::vector<bool> slow(asked.size());
    std::size_t answered = 0;  // questions of which both parts are in
    std::size_t written = 0;
    std::string pending;
    bool running = true;
    const auto take = [&](const VolumeFacts& record) {
        if (record.index >= asked.size()) {
            return;
        }
        if (record.part == VolumeFacts::Part::kSlow) {
            slow[record.index] = true;
            return;
        }
        auto& known = facts[asked[record.index]];
        if (!known) {
            known.emplace();
        }
        const bool wasWhole = known->placeAnswered && known->deviceAnswered;
        TakePart(record, *known);
        if (!wasWhole && known->placeAnswered && known->deviceAnswered) {
            ++answered;
        }
    };
    const auto deadline = std::chrono::steady_clock::now() + deadline_;
    while (running && answered < asked.size()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd waiting[2] = {{.fd = probe->answers.get(), .events = POLLIN, .revents = 0},
                             {.fd = probe->questions.get(), .events = POLLOUT, .revents = 0}};
        const nfds_t count = probe->questions ? 2 : 1;
        if (::poll(waiting, count, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            break;
        }
        if (count == 2 && waiting[1].revents != 0) {
            const ssize_t sent = ::send(probe->questions.get(), request.data() + written,
                                        request.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent > 0) {
                written += static_cast<std::size_t>(sent);
            }
            // The end of the questions, or a probe that stopped reading them.
            if (written == request.size() || (sent < 0 && errno != EAGAIN && errno != EINTR)) {
                probe->questions = FileDescriptor();
            }
        }
        if (waiting[0].revents != 0) {
            running = ReadRecords(probe->answers.get(), pending, take);
        }
    }
    if (running && answered < asked.size()) {
        StuckProbe left{std::move(probe->answers), {}};
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const auto& known = facts[asked[i]];
            if (slow[i] && !(known && known->placeAnswered && known->deviceAnswered)) {
                left.mountPoints.insert(questions[asked[i]].mountPoint);
            }
        }
        if (!left.mountPoints.empty()) {
            stuck_.push_back(std::move(left));
        }
    }
    return facts;
}

}  // namespace keyloom::posix
