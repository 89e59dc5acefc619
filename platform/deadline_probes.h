#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace keyloom {

// What became of one probe by its round's deadline.
template <typename Answer, typename Ticket>
struct ProbeOutcome {
    // What it told by then, whole or in part; empty when it told nothing.
    std::optional<Answer> answer;
    // Set while the probe is held up past the deadline and may never return: what the runner
    // knows it by, to be asked later whether it has returned since.
    std::optional<Ticket> stillRunning;
};

// How a platform asks about drives that may never answer (a share whose server is gone): each
// question goes to a probe, and the probes of a round run side by side, waited for one deadline
// in all, however many there are. A report keeps the answers it got, so each of its keys is
// asked once. A probe still running at its deadline keeps its key silent: the key is not asked
// again, and reads as unanswered at once, until the probe has returned, late. That holds too for
// a key that reports stop asking about and ask again later (a drive unmounted, or unmapped, and
// back): a new probe of the same root would most likely hang on the same server, and each return
// of the drive would leave one more probe behind, where now a drive that never answers costs one.
//
// The Runner says how a probe runs (a process, a thread) and provides:
//   Question, Answer, Ticket                 the types of a question, its answer, a probe's name
//   Clock                                    the steady clock the deadline is taken on
//   static std::string_view KeyOf(const Question&)   what the question is about: a drive root
//   void Settle()                            takes in what the probes told since the last round,
//                                            and gets ready for the next
//   bool HasReturned(const Ticket&)          whether a probe left running has returned since
//   std::vector<ProbeOutcome<Answer, Ticket>> Run(const std::vector<Question>&,
//                                                 typename Clock::time_point deadline)
//       asks each question of a probe, side by side, and waits for them until the deadline;
//       one outcome for each question, in their order
template <typename Runner>
class DeadlineProbes {
  public:
    using Question = typename Runner::Question;
    using Answer = typename Runner::Answer;
    using Ticket = typename Runner::Ticket;
    using Clock = typename Runner::Clock;

    // The runner is made in place from runnerArguments.
    template <typename... Arguments>
    explicit DeadlineProbes(std::chrono::milliseconds deadline, Arguments&&... runnerArguments)
        : runner_(std::forward<Arguments>(runnerArguments)...),
          deadline_(std::max(deadline, std::chrono::milliseconds(0))) {}

    Runner& ProbeRunner() { return runner_; }
    const Runner& ProbeRunner() const { return runner_; }

    // Drops the report's answers, so that the next round asks its keys again.
    void BeginReport() { answers_.clear(); }

    // Each question's answer in the report, in their order: the questions whose keys the report
    // has not asked yet are asked together, and their answers kept as the report's (the first
    // question's where a key comes twice); the others answer from what the report kept.
    std::vector<std::optional<Answer>> Ask(const std::vector<Question>& questions) {
        return Round(questions, true);
    }

    // The answers of questions asked outside the report: asked together, silent keys left
    // unanswered, neither taken from the report's answers nor kept among them.
    std::vector<std::optional<Answer>> AskOnce(const std::vector<Question>& questions) {
        return Round(questions, false);
    }

    // The report's answer for a key: nullptr when the report has not asked it, else its answer,
    // empty when there was none.
    const std::optional<Answer>* Find(std::string_view key) const {
        const auto found = answers_.find(std::string(key));
        return found != answers_.end() ? &found->second : nullptr;
    }

  private:
    std::vector<std::optional<Answer>> Round(const std::vector<Question>& questions,
                                             bool forReport);

    Runner runner_;
    std::chrono::milliseconds deadline_;
    std::unordered_map<std::string, std::optional<Answer>> answers_;
    // The probes left running, by their keys; a key may have more than one.
    std::unordered_multimap<std::string, Ticket> silent_;
};

template <typename Runner>
auto DeadlineProbes<Runner>::Round(const std::vector<Question>& questions, bool forReport)
    -> std::vector<std::optional<Answer>> {
    runner_.Settle();
    std::erase_if(silent_, [this](const auto& entry) { return runner_.HasReturned(entry.second); });

    std::vector<std::optional<Answer>> answers(questions.size());
    // Whether each question is asked in this round, and whether its answer is the report's.
    std::vector<bool> fresh(questions.size(), true);
    std::vector<bool> kept(questions.size(), false);
    if (forReport) {
        for (std::size_t i = 0; i < questions.size(); ++i) {
            if (const auto* known = Find(Runner::KeyOf(questions[i]))) {
                answers[i] = *known;
                fresh[i] = false;
            }
        }
        for (std::size_t i = 0; i < questions.size(); ++i) {
            kept[i] =
                fresh[i] && answers_.try_emplace(std::string(Runner::KeyOf(questions[i]))).second;
        }
    }
    std::vector<std::size_t> asked;  // the index in questions of each question the probes get
    std::vector<Question> toRun;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (fresh[i] && !silent_.contains(std::string(Runner::KeyOf(questions[i])))) {
            asked.push_back(i);
            toRun.push_back(questions[i]);
        }
    }

    const auto deadline =
        std::chrono::time_point_cast<typename Clock::duration>(Clock::now() + deadline_);
    auto outcomes = runner_.Run(toRun, deadline);
    for (std::size_t j = 0; j < asked.size(); ++j) {
        const std::size_t i = asked[j];
        const std::string key(Runner::KeyOf(questions[i]));
        if (outcomes[j].stillRunning) {
            silent_.emplace(key, std::move(*outcomes[j].stillRunning));
        }
        answers[i] = std::move(outcomes[j].answer);
        if (kept[i]) {
            answers_[key] = answers[i];
        }
    }
    return answers;
}

}  // namespace keyloom
