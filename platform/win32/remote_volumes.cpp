#include "platform/win32/remote_volumes.h"

#include <windows.h>

#include <algorithm>
#include <utility>

namespace keyloom::win32 {
namespace {

// Holds a lock for as long as it lives.
class Locked {
  public:
    explicit Locked(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~Locked() { ReleaseSRWLockExclusive(&lock_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

  private:
    SRWLOCK& lock_;
};

}  // namespace

struct VolumeWorkers::Signal {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE settled = CONDITION_VARIABLE_INIT;
};

struct VolumeWorkers::Worker {
    Query query;
    std::shared_ptr<Signal> signal;
    std::shared_ptr<Slot> slot;
    std::string name;

    static DWORD WINAPI Run(void* parameter) {
        const std::unique_ptr<Worker> worker(static_cast<Worker*>(parameter));
        RemoteVolume volume = worker->query(worker->name);
        Locked locked(worker->signal->lock);
        worker->slot->volume = std::move(volume);
        worker->slot->done = true;
        WakeAllConditionVariable(&worker->signal->settled);
        return 0;
    }
};

VolumeWorkers::TickClock::time_point VolumeWorkers::TickClock::now() {
    return time_point(duration(GetTickCount64()));
}

VolumeWorkers::VolumeWorkers(Query query)
    : query_(std::move(query)), signal_(std::make_shared<Signal>()) {}

VolumeWorkers::~VolumeWorkers() = default;

bool VolumeWorkers::HasReturned(const Ticket& slot) const {
    Locked locked(signal_->lock);
    return slot->done;
}

std::vector<ProbeOutcome<RemoteVolume, VolumeWorkers::Ticket>> VolumeWorkers::Run(
    const std::vector<std::string>& roots, Clock::time_point deadline) {
    std::vector<std::shared_ptr<Slot>> started;
    for (const std::string& name : roots) {
        const auto& slot = started.emplace_back(std::make_shared<Slot>());
        // Copies only: the worker may outlive this object. Its thread is let go at once.
        auto worker = std::make_unique<Worker>(Worker{query_, signal_, slot, name});
        const HANDLE thread = CreateThread(nullptr, 0, &Worker::Run, worker.get(), 0, nullptr);
        if (thread == nullptr) {
            // No thread to be had: the drive reads as one that did not answer, and the next
            // round may try again.
            Locked locked(signal_->lock);
            slot->done = true;
            continue;
        }
        worker.release();
        CloseHandle(thread);
        ++workersStarted_;
    }

    const auto allDone = [&started] {
        return std::all_of(started.begin(), started.end(),
                           [](const auto& slot) { return slot->done; });
    };
    const ULONGLONG end = deadline.time_since_epoch().count();
    Locked locked(signal_->lock);
    for (ULONGLONG now = GetTickCount64(); !allDone() && now < end; now = GetTickCount64()) {
        SleepConditionVariableSRW(&signal_->settled, &signal_->lock, static_cast<DWORD>(end - now),
                                  0);
    }
    std::vector<ProbeOutcome<RemoteVolume, Ticket>> outcomes(started.size());
    for (std::size_t i = 0; i < started.size(); ++i) {
        if (started[i]->done) {
            outcomes[i].answer = std::move(started[i]->volume);
        } else {
            outcomes[i].stillRunning = started[i];
        }
    }
    return outcomes;
}

std::optional<RemoteVolume> RemoteVolumes::Ask(const std::string& root,
                                               const std::vector<std::string>& roots) {
    if (const auto* known = workers_.Find(root)) {
        return *known;
    }
    std::vector<std::string> asked = roots;
    auto place = std::find(asked.begin(), asked.end(), root);
    if (place == asked.end()) {
        place = asked.insert(asked.end(), root);
    }
    const auto index = static_cast<std::size_t>(place - asked.begin());
    return workers_.Ask(asked)[index];
}

}  // namespace keyloom::win32
