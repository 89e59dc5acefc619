#include "platform/posix/volume/volume_probes.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace keyloom::posix {
namespace {

// Reads the records that are there without waiting and hands each to take. False once the probe
// has ended (its end of the socket closed: every thread of it has gone).
template <typename Take>
bool ReadRecords(int socket, const Take& take) {
    std::vector<VolumeFacts> records(kRecordsPerMessage);
    while (true) {
        const ssize_t count =
            ::recv(socket, records.data(), records.size() * sizeof(VolumeFacts), MSG_DONTWAIT);
        if (count < 0) {
            return errno == EINTR || errno == EAGAIN;
        }
        if (count == 0) {
            return false;
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(count) / sizeof(VolumeFacts); ++i) {
            take(records[i]);
        }
    }
}

// Sends one message, waiting for room in the socket no later than the deadline. False when it
// could not be sent.
bool SendMessage(int socket, const void* data, std::size_t size,
                 std::chrono::steady_clock::time_point deadline) {
    while (true) {
        if (::send(socket, data, size, MSG_NOSIGNAL | MSG_DONTWAIT) >= 0) {
            return true;
        }
        if (errno == EINTR) {
            continue;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (errno != EAGAIN || left.count() <= 0) {
            return false;
        }
        pollfd room{.fd = socket, .events = POLLOUT, .revents = 0};
        ::poll(&room, 1, static_cast<int>(left.count()));
    }
}

// Starts the probe at program with its standard input on socket; -1 when it cannot be started.
pid_t SpawnProbe(const std::string& program, int socket) {
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0) {
        return -1;
    }
    const bool prepared =
        ::posix_spawn_file_actions_adddup2(&actions, socket, STDIN_FILENO) == 0 &&
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) ==
            0 &&
        ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0) ==
            0 &&
        ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0;
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    char* const environment[] = {nullptr};
    pid_t child = -1;
    const bool started = prepared && ::posix_spawn(&child, program.c_str(), &actions, nullptr,
                                                   arguments, environment) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    return started ? child : -1;
}

}  // namespace

VolumeProbes::~VolumeProbes() {
    Forget(false);
}

void VolumeProbes::Forget(bool ended) {
    FinishStart();
    socket_ = FileDescriptor();
    // A probe whose end of the socket has closed has no thread left and is done at once, so it
    // is waited for; any other ends once its calls return, reaped by the system after this
    // program, never waited for.
    if (probe_ > 0) {
        while (::waitpid(probe_, nullptr, ended ? 0 : WNOHANG) < 0 && errno == EINTR) {
        }
    }
    probe_ = -1;
    stuck_.clear();
}

void VolumeProbes::Start() {
    if (socket_ || starting_.joinable()) {
        return;
    }
    int ends[2];
    // Messages, so that each record and each question comes whole, whichever thread sent it, and
    // a socket, which can be written without the signal that a pipe whose reader has gone
    // raises, and which would end this program.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        return;
    }
    socket_ = FileDescriptor(ends[0]);
    // posix_spawn holds its caller until the new program is being loaded, most of a millisecond:
    // a thread of its own is held, while the program goes on reading its mount table.
    starting_ = std::thread([this, theirs = FileDescriptor(ends[1])] {
        probe_ = SpawnProbe(probeProgram_, theirs.get());
    });
}

void VolumeProbes::FinishStart() {
    if (starting_.joinable()) {
        starting_.join();
        if (probe_ <= 0) {
            socket_ = FileDescriptor();
        }
    }
}

void VolumeProbes::TakeLate(const VolumeFacts& record) {
    // The device's part comes last: the worker is done with that mount.
    if (record.part == VolumeFacts::Part::kDevice) {
        stuck_.erase({record.batch, record.index});
    }
}

void VolumeProbes::Settle() {
    FinishStart();
    TakeLateRecords();
    Start();
    FinishStart();
}

void VolumeProbes::TakeLateRecords() {
    if (!socket_) {
        return;
    }
    const bool running =
        ReadRecords(socket_.get(), [this](const VolumeFacts& record) { TakeLate(record); });
    if (!running) {
        Forget(true);
    }
}

std::vector<ProbeOutcome<VolumeFacts, VolumeProbes::Ticket>> VolumeProbes::Run(
    const std::vector<VolumeQuestion>& questions, Clock::time_point deadline) {
    std::vector<ProbeOutcome<VolumeFacts, Ticket>> outcomes(questions.size());
    // The index in questions of each question the probe gets, and its encoding. One longer than
    // a message names no mount point the kernel could have (a path has at most PATH_MAX bytes)
    // and is not asked.
    std::vector<std::size_t> asked;
    std::vector<std::string> encoded;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        std::string question = EncodeQuestion(questions[i]);
        if (question.size() <= kQuestionMessageSize) {
            asked.push_back(i);
            encoded.push_back(std::move(question));
        }
    }
    if (asked.empty() || !socket_) {
        return outcomes;
    }

    const QuestionList list{++batch_, static_cast<std::uint32_t>(asked.size())};
    std::vector<bool> slow(asked.size());
    std::size_t answered = 0;  // questions of which both parts are in
    const auto take = [&](const VolumeFacts& record) {
        if (record.batch != list.batch) {
            TakeLate(record);
            return;
        }
        if (record.index >= asked.size()) {
            return;
        }
        if (record.part == VolumeFacts::Part::kSlow) {
            slow[record.index] = true;
            return;
        }
        auto& known = outcomes[asked[record.index]].answer;
        if (!known) {
            known.emplace();
        }
        const bool wasWhole = known->placeAnswered && known->deviceAnswered;
        TakePart(record, *known);
        if (!wasWhole && known->placeAnswered && known->deviceAnswered) {
            ++answered;
        }
    };

    bool running = SendMessage(socket_.get(), &list, sizeof list, deadline);
    std::string message;
    for (std::size_t i = 0; running && i < asked.size(); ++i) {
        const std::string& question = encoded[i];
        if (!message.empty() && message.size() + question.size() > kQuestionMessageSize) {
            running = SendMessage(socket_.get(), message.data(), message.size(), deadline);
            message.clear();
            // Answers come while the questions go, and are taken so that neither side waits.
            running = running && ReadRecords(socket_.get(), take);
        }
        message += question;
    }
    if (running && !message.empty()) {
        running = SendMessage(socket_.get(), message.data(), message.size(), deadline);
    }
    while (running && answered < asked.size()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd answers{.fd = socket_.get(), .events = POLLIN, .revents = 0};
        if (::poll(&answers, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            break;
        }
        running = ReadRecords(socket_.get(), take);
    }
    if (!running) {
        Forget(true);
        return outcomes;
    }
    for (std::size_t i = 0; i < asked.size(); ++i) {
        auto& outcome = outcomes[asked[i]];
        if (slow[i] && !(outcome.answer && outcome.answer->deviceAnswered)) {
            const Ticket ticket{list.batch, static_cast<std::uint32_t>(i)};
            stuck_.insert(ticket);
            outcome.stillRunning = ticket;
        }
    }
    return outcomes;
}

}  // namespace keyloom::posix
