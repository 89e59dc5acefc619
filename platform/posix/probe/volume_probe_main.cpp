// The volume probe: answers lists of questions about mounts that come on its standard input, a
// socket of messages (volume_facts.h), with two records a mount on the same socket, each as soon
// as it has it. It is a program of its own, started from its file once by the program that asks,
// so that nothing of that program is in its memory, and a call that waits for good on a server
// that is gone holds up only a thread of this process, never the program's window. It ends when
// the asker closes its end.
#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix/volume/examine_volume.h"
#include "platform/posix/volume/volume_facts.h"

namespace {

using keyloom::posix::DecodeQuestion;
using keyloom::posix::ExamineDevice;
using keyloom::posix::ExaminePlace;
using keyloom::posix::kQuestionMessageSize;
using keyloom::posix::kRecordsPerMessage;
using keyloom::posix::QuestionList;
using keyloom::posix::VolumeFacts;
using keyloom::posix::VolumeQuestion;

constexpr int kAsker = STDIN_FILENO;
// A question that has not moved in this long while no other did either may be stuck: another
// worker takes the next question, and the asker is told.
constexpr int kPatienceMs = 10;
// Each worker is a thread with a small stack; past this many, the asker's deadline decides.
constexpr std::size_t kMostWorkers = 128;
constexpr std::size_t kWorkerStack = 256 * 1024;
// Two to begin with, for the two cores of a small machine; more only when they are held up.
constexpr std::size_t kFirstWorkers = 2;

struct Job {
    std::uint32_t batch = 0;
    std::uint32_t index = 0;
    VolumeQuestion question;
};

// A question a worker is on, and whether the asker was told that it is slow.
struct Running {
    std::uint32_t batch = 0;
    std::uint32_t index = 0;
    bool toldSlow = false;
};

void Send(const std::vector<VolumeFacts>& records) {
    if (records.empty()) {
        return;
    }
    while (::send(kAsker, records.data(), records.size() * sizeof(VolumeFacts), MSG_NOSIGNAL) < 0 &&
           errno == EINTR) {
    }
}

class Work {
  public:
    // Takes a new list: what is still waiting of an older one, the asker no longer waits for.
    void Take(std::uint32_t batch, std::vector<VolumeQuestion> questions) {
        const std::lock_guard lock(mutex_);
        queue_.clear();
        for (std::uint32_t i = 0; i < questions.size(); ++i) {
            queue_.push_back({batch, i, std::move(questions[i])});
        }
        moved_ = true;
        ready_.notify_all();
    }

    // Every tick of patience: sends what is waiting to be sent; where nothing moved, tells the
    // asker which questions are held up, and takes on another worker when questions wait and no
    // worker is free.
    void Supervise() {
        std::unique_lock lock(mutex_);
        const bool moved = std::exchange(moved_, false);
        if (!moved) {
            for (Running& job : running_) {
                if (!std::exchange(job.toldSlow, true)) {
                    VolumeFacts notice;
                    notice.batch = job.batch;
                    notice.index = job.index;
                    notice.part = VolumeFacts::Part::kSlow;
                    outbox_.push_back(notice);
                }
            }
        }
        const bool more = !moved && !queue_.empty() && idle_ == 0 && workers_ < kMostWorkers;
        const auto records = TakeOutbox();
        lock.unlock();
        Send(records);
        if (more) {
            StartWorker();
        }
    }

    void StartWorker() {
        pthread_attr_t attributes;
        if (::pthread_attr_init(&attributes) != 0) {
            return;
        }
        ::pthread_attr_setstacksize(&attributes, kWorkerStack);
        ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
        pthread_t thread;
        if (::pthread_create(&thread, &attributes, &Work::Run, this) == 0) {
            const std::lock_guard lock(mutex_);
            ++workers_;
        }
        ::pthread_attr_destroy(&attributes);
    }

  private:
    static void* Run(void* work) {
        static_cast<Work*>(work)->AnswerQuestions();
        return nullptr;
    }

    void AnswerQuestions() {
        std::unique_lock lock(mutex_);
        while (true) {
            ++idle_;
            ready_.wait(lock, [this] { return !queue_.empty(); });
            --idle_;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            running_.push_back({job.batch, job.index});
            lock.unlock();
            for (const auto examine : {ExaminePlace, ExamineDevice}) {
                VolumeFacts facts = examine(job.question);
                facts.batch = job.batch;
                facts.index = job.index;
                Post(facts);
            }
            lock.lock();
            std::erase_if(running_, [&job](const Running& running) {
                return running.batch == job.batch && running.index == job.index;
            });
            // Nothing more to do for now: what is waiting goes, rather than at the next tick.
            if (queue_.empty()) {
                const auto records = TakeOutbox();
                lock.unlock();
                Send(records);
                lock.lock();
            }
        }
    }

    // What waits to be sent, called with the lock held; the outbox keeps room for a message.
    std::vector<VolumeFacts> TakeOutbox() {
        std::vector<VolumeFacts> records;
        records.reserve(kRecordsPerMessage);
        records.swap(outbox_);
        return records;
    }

    // Sends a record with those before it once there are enough for a message.
    void Post(const VolumeFacts& record) {
        std::unique_lock lock(mutex_);
        moved_ = true;
        outbox_.push_back(record);
        if (outbox_.size() >= kRecordsPerMessage) {
            const auto records = TakeOutbox();
            lock.unlock();
            Send(records);
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Job> queue_;
    std::vector<Running> running_;
    std::vector<VolumeFacts> outbox_;
    std::size_t workers_ = 0;
    std::size_t idle_ = 0;
    bool moved_ = false;
};

// Reads one message; false once the asker has closed its end.
bool Receive(std::string& message) {
    message.resize(kQuestionMessageSize);
    while (true) {
        const ssize_t count = ::recv(kAsker, message.data(), message.size(), MSG_TRUNC);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        if (static_cast<std::size_t>(count) > message.size()) {
            // Longer than the asker's messages are: none of its questions.
            message.clear();
            return true;
        }
        message.resize(static_cast<std::size_t>(count));
        return true;
    }
}

// Takes the questions of one list; false once the asker has closed its end.
bool ReceiveList(Work& work) {
    std::string message;
    if (!Receive(message)) {
        return false;
    }
    QuestionList list;
    if (message.size() != sizeof list) {
        return true;
    }
    std::memcpy(&list, message.data(), sizeof list);
    std::vector<VolumeQuestion> questions;
    questions.reserve(list.count);
    while (questions.size() < list.count) {
        if (!Receive(message)) {
            return false;
        }
        std::string_view text = message;
        VolumeQuestion question;
        while (questions.size() < list.count && DecodeQuestion(text, question)) {
            questions.push_back(question);
        }
        if (!text.empty()) {
            break;  // not the asker's questions: the list is cut short there
        }
    }
    questions.resize(list.count);
    work.Take(list.batch, std::move(questions));
    return true;
}

}  // namespace

int main() {
    // The workers share one heap: a heap of its own for each thread's first allocation would cost
    // a mapping and its page faults, more than all they allocate, and at a time a report waits.
    ::mallopt(M_ARENA_MAX, 1);
    // The workers live as long as the process, which ends by _exit.
    auto* work = new Work;
    for (std::size_t i = 0; i < kFirstWorkers; ++i) {
        work->StartWorker();
    }
    while (true) {
        pollfd asker{.fd = kAsker, .events = POLLIN, .revents = 0};
        const int ready = ::poll(&asker, 1, kPatienceMs);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (ready > 0 && !ReceiveList(*work)) {
            break;
        }
        work->Supervise();
    }
    // A thread stuck in the kernel keeps the process until its call returns; nothing else does.
    ::_exit(0);
}
