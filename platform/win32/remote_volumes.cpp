#include "platform/win32/remote_volumes.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

namespace keyloom::win32 {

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
        std::lock_guard lock(signal_->mutex);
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
        try {
            // Copies only: the worker may outlive this object.
            std::thread([query = query_, signal = signal_, slot = slot, name = name] {
                RemoteVolume volume = query(name);
                std::lock_guard lock(signal->mutex);
                slot->volume = std::move(volume);
                slot->done = true;
                signal->settled.notify_all();
            }).detach();
            ++workersStarted_;
        } catch (const std::system_error&) {
            // No thread to be had: the drive reads as one that did not answer, and the next
            // round may try again.
            std::lock_guard lock(signal_->mutex);
            slot->done = true;
        }
    }

    const auto deadline = std::chrono::steady_clock::now() + deadline_;
    std::unique_lock lock(signal_->mutex);
    signal_->settled.wait_until(lock, deadline, [&started] {
        return std::all_of(started.begin(), started.end(),
                           [](const auto& entry) { return entry.second->done; });
    });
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
