// The volume probe: reads questions about mounts from its standard input to its end and writes
// what it finds of each to its standard output, two records a mount, each as soon as it has it
// (see volume_facts.h). It is a program of its own, started afresh for each report, so that nothing
// of the program that asks is in its memory, and a call that waits for good on a server that is
// gone holds up only this process, never the program's window.
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/volume/examine_volume.h"
#include "platform/posix/volume/volume_facts.h"

namespace {

using keyloom::posix::DecodeQuestion;
using keyloom::posix::ExamineDevice;
using keyloom::posix::ExaminePlace;
using keyloom::posix::VolumeFacts;
using keyloom::posix::VolumeQuestion;

// A mount that has not answered in this long while no other one did either may be stuck: another
// worker takes the next question, and the asker is told.
constexpr int kPatienceMs = 10;
// Each worker a thread with a small stack; past this many, the asker's deadline decides.
constexpr std::size_t kMostWorkers = 128;
constexpr std::size_t kWorkerStack = 256 * 1024;

constexpr std::int64_t kIdle = -1;

struct Work {
    std::vector<VolumeQuestion> questions;
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> answered = 0;  // questions
    std::atomic<std::size_t> records = 0;   // records sent, which tells that the work moves
    // What each worker is asking now, kIdle between questions.
    std::unique_ptr<std::atomic<std::int64_t>[]> current;
    std::unique_ptr<std::atomic<bool>[]> toldSlow;
};

void Send(const VolumeFacts& record) {
    ssize_t written = 0;
    do {
        written = ::write(STDOUT_FILENO, &record, sizeof record);
    } while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(sizeof record)) {
        ::_exit(0);  // nobody reads the answers any more
    }
}

struct Worker {
    Work* work;
    std::size_t slot;
};

void* AnswerQuestions(void* argument) {
    const Worker worker = *static_cast<Worker*>(argument);
    delete static_cast<Worker*>(argument);
    Work& work = *worker.work;
    while (true) {
        const std::size_t index = work.next++;
        if (index >= work.questions.size()) {
            work.current[worker.slot] = kIdle;
            return nullptr;
        }
        work.current[worker.slot] = static_cast<std::int64_t>(index);
        for (const auto examine : {ExaminePlace, ExamineDevice}) {
            VolumeFacts facts = examine(work.questions[index]);
            facts.index = static_cast<std::uint32_t>(index);
            Send(facts);
            ++work.records;
        }
        work.current[worker.slot] = kIdle;
        ++work.answered;
    }
}

bool StartWorker(Work& work, std::size_t slot) {
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0) {
        return false;
    }
    ::pthread_attr_setstacksize(&attributes, kWorkerStack);
    ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    auto* worker = new Worker{&work, slot};
    const bool started = ::pthread_create(&thread, &attributes, AnswerQuestions, worker) == 0;
    ::pthread_attr_destroy(&attributes);
    if (!started) {
        delete worker;
    }
    return started;
}

std::vector<VolumeQuestion> ReadQuestions() {
    std::string text;
    char chunk[64 * 1024];
    while (true) {
        const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(count));
    }
    std::vector<VolumeQuestion> questions;
    std::string_view rest = text;
    VolumeQuestion question;
    while (DecodeQuestion(rest, question)) {
        questions.push_back(question);
    }
    return questions;
}

// Tells the asker of each question that a worker has been on for a while.
void TellSlow(Work& work, std::size_t workers) {
    for (std::size_t slot = 0; slot < workers; ++slot) {
        const std::int64_t index = work.current[slot];
        if (index != kIdle && !work.toldSlow[index].exchange(true)) {
            VolumeFacts notice;
            notice.index = static_cast<std::uint32_t>(index);
            notice.part = VolumeFacts::Part::kSlow;
            Send(notice);
        }
    }
}

}  // namespace

int main() {
    // The asker waits for this process only until it has forked: the probe goes on in a child
    // that the system reaps, however long a call keeps it.
    const pid_t child = ::fork();
    if (child != 0) {
        return child < 0 ? 1 : 0;
    }
    Work work;
    work.questions = ReadQuestions();
    const std::size_t count = work.questions.size();
    work.current = std::make_unique<std::atomic<std::int64_t>[]>(kMostWorkers);
    work.toldSlow = std::make_unique<std::atomic<bool>[]>(count);
    for (std::size_t slot = 0; slot < kMostWorkers; ++slot) {
        work.current[slot] = kIdle;
    }
    // Two to begin with, for the two cores of a small machine; more only when they are held up.
    std::size_t workers = 0;
    while (workers < std::min<std::size_t>(count, 2) && StartWorker(work, workers)) {
        ++workers;
    }
    std::size_t recordsBefore = 0;
    while (work.answered < count) {
        // The asker gone (its end of the answers closed) ends the probe.
        pollfd answers{.fd = STDOUT_FILENO, .events = 0, .revents = 0};
        if (::poll(&answers, 1, kPatienceMs) != 0 && (answers.revents & (POLLERR | POLLHUP))) {
            break;
        }
        const std::size_t records = work.records;
        if (records == recordsBefore) {
            TellSlow(work, workers);
            if (work.next < count && workers < kMostWorkers && StartWorker(work, workers)) {
                ++workers;
            }
        }
        recordsBefore = records;
    }
    ::_exit(0);
}
