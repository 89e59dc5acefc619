#include "platform/deadline_probes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom {
namespace {

using namespace std::chrono_literals;

// A clock that moves only when a case says so.
struct FakeClock {
    using rep = std::int64_t;
    using period = std::milli;
    using duration = std::chrono::milliseconds;
    using time_point = std::chrono::time_point<FakeClock>;
    static constexpr bool is_steady = true;
    static time_point now() { return current; }
    static inline time_point current{};
};

// What the fake runner's probes do and what it was asked, kept by the case, since the policy
// owns its runner.
struct Probing {
    std::set<std::string> hanging;  // keys whose probes are still running at their deadline
    std::set<std::string> partial;  // of those, the keys whose probes told a part by then
    std::multimap<std::string, int> running;  // the tickets of the probes left running
    std::set<int> returned;
    int nextTicket = 1;
    std::vector<std::vector<std::string>> rounds;  // the questions of each Run
    std::vector<FakeClock::duration> waits;        // how far off each Run's deadline was
};

// A question is "key" or "key:what", so that two questions can be about one key. Its answer
// tells the question and the round that asked it; a hanging probe's part says so.
class FakeRunner {
  public:
    using Question = std::string;
    using Answer = std::string;
    using Ticket = int;
    using Clock = FakeClock;

    explicit FakeRunner(Probing& probing) : probing_(probing) {}

    static std::string_view KeyOf(const std::string& question) {
        return std::string_view(question).substr(0, question.find(':'));
    }

    void Settle() {}

    bool HasReturned(int ticket) const { return probing_.returned.contains(ticket); }

    std::vector<ProbeOutcome<std::string, int>> Run(const std::vector<std::string>& questions,
                                                    FakeClock::time_point deadline) {
        probing_.rounds.push_back(questions);
        probing_.waits.push_back(deadline - FakeClock::now());
        const std::string round = std::to_string(probing_.rounds.size());
        std::vector<ProbeOutcome<std::string, int>> outcomes(questions.size());
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const std::string key(KeyOf(questions[i]));
            if (!probing_.hanging.contains(key)) {
                outcomes[i].answer = questions[i] + "@" + round;
                continue;
            }
            if (probing_.partial.contains(key)) {
                outcomes[i].answer = questions[i] + " in part";
            }
            outcomes[i].stillRunning = probing_.nextTicket;
            probing_.running.emplace(key, probing_.nextTicket++);
        }
        return outcomes;
    }

  private:
    Probing& probing_;
};

struct Step {
    enum Kind {
        kBeginReport,
        kAsk,      // questions asked in the report
        kAskOnce,  // questions asked outside it
        kReturn,   // the probes of the keys in questions return, and answer from then on
        kWait,     // time passes
    };
    Kind kind;
    std::vector<std::string> questions = {};
    // Of kAsk and kAskOnce: the questions the probes got, and each question's answer, "" for
    // none.
    std::vector<std::string> run = {};
    std::vector<std::string> answers = {};
};

struct Case {
    const char* name;
    std::set<std::string> hanging;
    std::set<std::string> partial;
    std::vector<Step> steps;
    std::chrono::milliseconds deadline = 1000ms;
};

// A case is shown by its name: GoogleTest would otherwise print its bytes, padding included.
void PrintTo(const Case& test, std::ostream* out) {
    *out << test.name;
}

const Case kCases[] = {
    {"a report asks each key once and keeps its answer until the next report",
     {},
     {},
     {{Step::kBeginReport},
      {Step::kAsk, {"C", "D"}, {"C", "D"}, {"C@1", "D@1"}},
      {Step::kAsk, {"D", "E"}, {"E"}, {"D@1", "E@2"}},
      {Step::kBeginReport},
      {Step::kAsk, {"C"}, {"C"}, {"C@3"}}}},
    {"a probe past its deadline keeps its key silent until it returns",
     {"S"},
     {},
     {{Step::kBeginReport},
      {Step::kAsk, {"C", "S"}, {"C", "S"}, {"C@1", ""}},
      {Step::kAsk, {"S"}, {}, {""}},
      {Step::kBeginReport},
      {Step::kAsk, {"C", "S"}, {"C"}, {"C@3", ""}},
      {Step::kAskOnce, {"S"}, {}, {""}},
      {Step::kReturn, {"S"}},
      {Step::kBeginReport},
      {Step::kAsk, {"S"}, {"S"}, {"S@5"}}}},
    // A new probe of the same root would most likely hang as well.
    {"a silent key gone from a report and back gets no second probe until the first returns",
     {"S"},
     {},
     {{Step::kBeginReport},
      {Step::kAsk, {"S"}, {"S"}, {""}},
      {Step::kBeginReport},
      {Step::kAsk, {"C"}, {"C"}, {"C@2"}},
      {Step::kBeginReport},
      {Step::kAsk, {"S"}, {}, {""}},
      {Step::kReturn, {"S"}},
      {Step::kBeginReport},
      {Step::kAsk, {"S"}, {"S"}, {"S@4"}}}},
    {"a probe that told a part by its deadline answers with it and stays silent",
     {"P"},
     {"P"},
     {{Step::kBeginReport},
      {Step::kAsk, {"P"}, {"P"}, {"P in part"}},
      {Step::kBeginReport},
      {Step::kAsk, {"P"}, {}, {""}}}},
    {"every round has one deadline for all its probes, from when it starts",
     {"S"},
     {},
     {{Step::kBeginReport},
      {Step::kAsk, {"C", "D", "S"}, {"C", "D", "S"}, {"C@1", "D@1", ""}},
      {Step::kWait},
      {Step::kAsk, {"E", "F"}, {"E", "F"}, {"E@2", "F@2"}},
      {Step::kWait},
      {Step::kAskOnce, {"G"}, {"G"}, {"G@3"}}}},
    {"a deadline already passed is one of no time",
     {},
     {},
     {{Step::kBeginReport}, {Step::kAsk, {"C"}, {"C"}, {"C@1"}}},
     -5ms},
    {"questions outside the report neither take nor leave its answers",
     {},
     {},
     {{Step::kBeginReport},
      {Step::kAsk, {"C"}, {"C"}, {"C@1"}},
      {Step::kAskOnce, {"C", "T"}, {"C", "T"}, {"C@2", "T@2"}},
      {Step::kAsk, {"C", "T"}, {"T"}, {"C@1", "T@3"}}}},
    {"a key asked twice in a round is asked both times, and the first answer kept",
     {},
     {},
     {{Step::kBeginReport},
      {Step::kAsk, {"T:drive", "T:temp"}, {"T:drive", "T:temp"}, {"T:drive@1", "T:temp@1"}},
      {Step::kAsk, {"T:other"}, {}, {"T:drive@1"}}}},
};

std::vector<std::string> Shown(const std::vector<std::optional<std::string>>& answers) {
    std::vector<std::string> shown;
    for (const auto& answer : answers) {
        shown.push_back(answer.value_or(""));
    }
    return shown;
}

class DeadlineProbesCase : public testing::TestWithParam<Case> {};

TEST_P(DeadlineProbesCase, AnswersAndAsksAsTheCaseSays) {
    const Case& c = GetParam();
    Probing probing;
    probing.hanging = c.hanging;
    probing.partial = c.partial;
    DeadlineProbes<FakeRunner> probes(c.deadline, probing);
    const auto expectedWait = std::max(c.deadline, 0ms);
    FakeClock::current = FakeClock::time_point{};
    for (std::size_t s = 0; s < c.steps.size(); ++s) {
        const Step& step = c.steps[s];
        SCOPED_TRACE("step " + std::to_string(s));
        switch (step.kind) {
            case Step::kBeginReport:
                probes.BeginReport();
                break;
            case Step::kWait:
                FakeClock::current += 7s;
                break;
            case Step::kReturn:
                for (const std::string& key : step.questions) {
                    const auto [first, last] = probing.running.equal_range(key);
                    for (auto entry = first; entry != last; ++entry) {
                        probing.returned.insert(entry->second);
                    }
                    probing.hanging.erase(key);
                }
                break;
            case Step::kAsk:
            case Step::kAskOnce: {
                const std::size_t roundsBefore = probing.rounds.size();
                const auto answers = step.kind == Step::kAsk ? probes.Ask(step.questions)
                                                             : probes.AskOnce(step.questions);
                EXPECT_EQ(Shown(answers), step.answers);
                // One round of the probes, whatever it asks, with the one deadline.
                ASSERT_EQ(probing.rounds.size(), roundsBefore + 1);
                EXPECT_EQ(probing.rounds.back(), step.run);
                EXPECT_EQ(probing.waits.back(), expectedWait);
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeadlineProbesCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST(DeadlineProbes, FindsTheReportsAnswerOfAKey) {
    Probing probing;
    probing.hanging = {"S"};
    DeadlineProbes<FakeRunner> probes(1000ms, probing);
    probes.Ask({"C", "S"});
    ASSERT_NE(probes.Find("C"), nullptr);
    EXPECT_EQ(*probes.Find("C"), "C@1");
    // Asked, and unanswered.
    ASSERT_NE(probes.Find("S"), nullptr);
    EXPECT_FALSE(probes.Find("S")->has_value());
    EXPECT_EQ(probes.Find("D"), nullptr);
    probes.BeginReport();
    EXPECT_EQ(probes.Find("C"), nullptr);
}

}  // namespace
}  // namespace keyloom
