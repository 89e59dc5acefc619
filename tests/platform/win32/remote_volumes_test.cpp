#include "platform/win32/remote_volumes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace keyloom::win32 {
namespace {

using namespace std::chrono_literals;

// A volume query that answers at once for most roots and, for those it is told, only once the
// test lets it go. It counts the questions it was asked.
class FakeVolumes {
  public:
    explicit FakeVolumes(std::set<std::string> stuck) : state_(std::make_shared<State>()) {
        state_->stuck = std::move(stuck);
    }

    ~FakeVolumes() { Release(); }

    RemoteVolumes::Query Query() const {
        return [state = state_](const std::string& root) {
            std::unique_lock lock(state->mutex);
            state->asked.push_back(root);
            if (state->stuck.contains(root)) {
                state->changed.wait(lock, [&state] { return state->released; });
            }
            ++state->finished;
            state->changed.notify_all();
            RemoteVolume volume;
            volume.space = RemoteVolume::Space{root.size(), 2 * root.size(), 3 * root.size()};
            return volume;
        };
    }

    void Release() {
        std::lock_guard lock(state_->mutex);
        state_->released = true;
        state_->changed.notify_all();
    }

    void WaitUntilFinished(int count) {
        std::unique_lock lock(state_->mutex);
        state_->changed.wait(lock, [this, count] { return state_->finished >= count; });
    }

    std::multiset<std::string> Asked() {
        std::lock_guard lock(state_->mutex);
        return {state_->asked.begin(), state_->asked.end()};
    }

  private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::set<std::string> stuck;
        bool released = false;
        int finished = 0;
        std::vector<std::string> asked;
    };
    std::shared_ptr<State> state_;
};

// Long enough that a query which answers at once is never taken for a silent one.
constexpr auto kGenerous = std::chrono::milliseconds(std::chrono::hours(1));

TEST(RemoteVolumes, AsksEveryDriveOfTheListOnceARound) {
    FakeVolumes fake({});
    RemoteVolumes volumes(fake.Query(), kGenerous);
    const std::vector<std::string> roots = {"N:\\", "P:\\"};

    const auto answer = volumes.Ask("P:\\", roots);
    ASSERT_TRUE(answer && answer->space);
    EXPECT_EQ(answer->space->totalBytes, 6u);
    EXPECT_TRUE(volumes.Ask("N:\\", roots).has_value());
    EXPECT_EQ(fake.Asked(), (std::multiset<std::string>{"N:\\", "P:\\"}));
    EXPECT_EQ(volumes.WorkersStarted(), 2u);

    volumes.Forget();
    EXPECT_TRUE(volumes.Ask("N:\\", roots).has_value());
    EXPECT_EQ(fake.Asked(), (std::multiset<std::string>{"N:\\", "N:\\", "P:\\", "P:\\"}));
}

TEST(RemoteVolumes, ADriveThatDoesNotAnswerFailsAndIsNotAskedAgainWhileStuck) {
    FakeVolumes fake({"S:\\"});
    // The stuck query never answers before it is released, so the length of the deadline
    // does not decide the outcome.
    RemoteVolumes volumes(fake.Query(), 1ms);
    const std::vector<std::string> roots = {"S:\\"};

    EXPECT_FALSE(volumes.Ask("S:\\", roots).has_value());
    volumes.Forget();
    EXPECT_FALSE(volumes.Ask("S:\\", roots).has_value());
    EXPECT_EQ(volumes.WorkersStarted(), 1u);

    fake.Release();
    fake.WaitUntilFinished(1);
    // The worker hands its answer over just after the query returns, so the drive may still
    // read as stuck for a round or two; once it has settled, a new round asks it again.
    for (int round = 0; round < 10000 && volumes.WorkersStarted() < 2; ++round) {
        volumes.Forget();
        volumes.Ask("S:\\", roots);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(volumes.WorkersStarted(), 2u);
    fake.WaitUntilFinished(2);
    EXPECT_EQ(fake.Asked(), (std::multiset<std::string>{"S:\\", "S:\\"}));
}

TEST(RemoteVolumes, AWorkerThatOutlivesItsAskerWritesIntoMemoryStillThere) {
    FakeVolumes fake({"S:\\"});
    {
        RemoteVolumes volumes(fake.Query(), 1ms);
        EXPECT_FALSE(volumes.Ask("S:\\", {"S:\\"}).has_value());
    }
    fake.Release();
    fake.WaitUntilFinished(1);
    EXPECT_EQ(fake.Asked().size(), 1u);
}

}  // namespace
}  // namespace keyloom::win32
