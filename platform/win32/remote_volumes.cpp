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

struct RemoteVolumes::Signal {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE settled = CONDITION_VARIABLE_INIT;
};

struct RemoteVolumes::Worker {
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

RemoteVolumes::RemoteVolumes(Query query, std::chrono::milliseconds deadline)
    : query_(std::move(query)), deadline_(deadline), signal_(std::make_shared<Signal>()) {}

RemoteVolumes::~RemoteVolumes() = default;

std::optional<RemoteVolume> RemoteVolumes::Ask(const std::string& root,
                                               const std::vector<std::string>& roots) {
    if (const auto known = answers_.find(root); known != answers_.end()) {
        return known->second;
    }
    std::vector<std::string> asked = roots;
    if (std::find(asked.begin(), asked.end(), root) == asked.end()) {
        asked.push_back(root);
    }

    std::vector<std::pair<std::string, std::shared_ptr<Slot>>> started;
    {
        Locked locked(signal_->lock);
        // A worker of a drive that is gone from the list has nothing left to tell.
        std::erase_if(silent_, [&asked](const auto& entry) {
            return std::find(asked.begin(), asked.end(), entry.first) == asked.end();
        });
        for (const std::string& name : asked) {
            if (answers_.contains(name)) {
                continue;
            }
            answers_[name] = std::nullopt;
            if (const auto silent = silent_.find(name); silent != silent_.end()) {
                if (!silent->second->done) {
                    continue;
                }
                silent_.erase(silent);
            }
            started.emplace_back(name, std::make_shared<Slot>());
        }
    }
    for (const auto& [name, slot] : started) {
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
                           [](const auto& entry) { return entry.second->done; });
    };
    const ULONGLONG deadline =
        GetTickCount64() + static_cast<ULONGLONG>(std::max<std::int64_t>(deadline_.count(), 0));
    Locked locked(signal_->lock);
    for (ULONGLONG now = GetTickCount64(); !allDone() && now < deadline; now = GetTickCount64()) {
        SleepConditionVariableSRW(&signal_->settled, &signal_->lock,
                                  static_cast<DWORD>(deadline - now), 0);
    }
    for (auto& [name, slot] : started) {
        if (slot->done) {
            answers_[name] = std::move(slot->volume);
        } else {
            silent_[name] = slot;
        }
    }
    return answers_[root];
}

}  // namespace keyloom::win32
