#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/lifetime_model.h"
#include "tests/app/lifetime_run.h"
#include "tests/app/shrink.h"

namespace keyloom::lifetime {
namespace {

using ::testing::ElementsAre;

// The random sequences come from fixed seeds, so every run tries the same ones. For a longer
// run on your own machine, choose where the seeds start and how many sequences there are:
//   KEYLOOM_LIFETIME_SEED=7 KEYLOOM_LIFETIME_SEQUENCES=200000 app_tests --gtest_filter='Lifetime*'
// A failure names its seed; KEYLOOM_LIFETIME_SEED=<that seed> KEYLOOM_LIFETIME_SEQUENCES=1
// repeats it alone.
constexpr std::uint64_t kFirstSeed = 1;
constexpr std::uint64_t kSequences = 5000;
constexpr std::uint64_t kLongestSequence = 60;

// A variable that is set but holds no number fails the test rather than run no sequences.
std::uint64_t FromEnvironment(const char* name, std::uint64_t otherwise) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return otherwise;
    }
    const std::string_view text(value);
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(std::string(name) + " holds no number: " + value);
    }
    return number;
}

struct Weighted {
    Action action;
    std::uint64_t weight;
};

// The tick outweighs closing the splash, so that most sequences get to the main window; Exit
// and the main window's close box are rare enough for the other windows to get a turn first.
constexpr Weighted kWeights[] = {
    {Action::SplashTick, 12}, {Action::SplashClosed, 1},  {Action::TypeName, 4},
    {Action::BlankName, 2},   {Action::TypeNumber, 4},    {Action::ClearNumber, 2},
    {Action::MainOK, 8},      {Action::MenuAbout, 6},     {Action::MenuHelp, 6},
    {Action::MenuExit, 1},    {Action::MenuNoChoice, 2},  {Action::MainCloseBox, 1},
    {Action::AboutOK, 4},     {Action::AboutCloseBox, 4}, {Action::AboutSystemInfo, 6},
    {Action::HelpOK, 4},      {Action::HelpCloseBox, 4},  {Action::SystemInfoCloseBox, 4},
    {Action::MessageOK, 2},
};

// A sequence of what can happen at each turn, drawn with the weights above, until it has its
// length or the program has ended. The draws use the generator's own output, which the
// standard fixes, so a seed gives the same sequence with every standard library.
std::vector<Action> Generate(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    const std::uint64_t length = 1 + random() % kLongestSequence;
    Model model;
    std::vector<Action> actions;
    while (actions.size() < length && !model.Ended()) {
        std::uint64_t total = 0;
        for (const auto& [action, weight] : kWeights) {
            total += model.Enabled(action) ? weight : 0;
        }
        std::uint64_t draw = random() % total;
        for (const auto& [action, weight] : kWeights) {
            if (!model.Enabled(action)) {
                continue;
            }
            if (draw < weight) {
                model.Apply(action);
                actions.push_back(action);
                break;
            }
            draw -= weight;
        }
    }
    return actions;
}

std::string Listing(const std::vector<Action>& actions) {
    std::ostringstream listing;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        listing << "  " << i + 1 << ". " << ActionName(actions[i]) << "\n";
    }
    return listing.str();
}

TEST(Lifetime, TheProgramsWindowsKeepToTheModelThroughRandomSequencesOfActions) {
    const std::uint64_t first = FromEnvironment("KEYLOOM_LIFETIME_SEED", kFirstSeed);
    const std::uint64_t count = FromEnvironment("KEYLOOM_LIFETIME_SEQUENCES", kSequences);
    for (std::uint64_t seed = first; seed < first + count; ++seed) {
        const std::vector<Action> actions = Generate(seed);
        if (!RunAgainstModel(actions)) {
            continue;
        }
        const std::vector<Action> shortest = Shrink(actions, [](const std::vector<Action>& tried) {
            return RunAgainstModel(tried).has_value();
        });
        ADD_FAILURE() << "seed " << seed << ": the program and the model part; the "
                      << actions.size() << " actions of the seed shrink to these "
                      << shortest.size() << ":\n"
                      << Listing(shortest) << *RunAgainstModel(shortest);
        return;  // one failure, shrunk, says enough
    }
}

// What the random sequences are worth depends on where they get to: every action happens in
// some of them, and the program ends in every way it can.
TEST(Lifetime, TheRandomSequencesReachEveryActionAndEveryWayToTheEnd) {
    std::array<int, kActionCount> performed{};
    std::set<Action> lastOfTheProgram;
    for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + kSequences; ++seed) {
        Model model;
        for (const Action action : Generate(seed)) {
            ASSERT_TRUE(model.Enabled(action)) << "seed " << seed << ": " << ActionName(action);
            model.Apply(action);
            ++performed[static_cast<std::size_t>(action)];
            if (model.Ended()) {
                lastOfTheProgram.insert(action);
            }
        }
    }
    for (std::size_t i = 0; i < kActionCount; ++i) {
        EXPECT_GT(performed[i], 0) << ActionName(static_cast<Action>(i));
    }
    EXPECT_THAT(lastOfTheProgram,
                ElementsAre(Action::SplashClosed, Action::MenuExit, Action::MainCloseBox,
                            Action::AboutOK, Action::AboutCloseBox, Action::HelpOK,
                            Action::HelpCloseBox, Action::SystemInfoCloseBox));
}

struct Scenario {
    const char* what;
    std::vector<Action> actions;
    std::set<Window> open;
    bool ended;
};

// The model is the judge of the program, so it is held to the rules it is written from on
// cases worked out by hand.
TEST(LifetimeModel, KeepsTheRulesOfTheWindowsLifetime) {
    using enum Action;
    const Scenario scenarios[] = {
        {"the splash closed before its tick", {SplashClosed}, {}, true},
        {"the tick", {SplashTick}, {Window::Main}, false},
        {"About and Help twice",
         {SplashTick, MenuAbout, MenuHelp, MenuAbout, MenuHelp},
         {Window::Main, Window::About, Window::Help},
         false},
        {"the main window closed first",
         {SplashTick, MenuAbout, MenuHelp, AboutSystemInfo, MainCloseBox},
         {Window::About, Window::Help, Window::SystemInfo},
         false},
        {"the last window closed after the main one",
         {SplashTick, MenuHelp, MainCloseBox, HelpCloseBox},
         {},
         true},
        {"System Information outlives About",
         {SplashTick, MenuAbout, AboutSystemInfo, AboutOK},
         {Window::Main, Window::SystemInfo},
         false},
        {"Exit with every window open",
         {SplashTick, MenuAbout, MenuHelp, AboutSystemInfo, MenuExit},
         {},
         true},
        {"the menu closed without a choice", {SplashTick, MenuNoChoice}, {Window::Main}, false},
    };
    for (const auto& scenario : scenarios) {
        Model model;
        for (const Action action : scenario.actions) {
            ASSERT_TRUE(model.Enabled(action)) << scenario.what << ": " << ActionName(action);
            model.Apply(action);
        }
        std::set<Window> open;
        for (const Window window : kWindows) {
            if (model.Open(window)) {
                open.insert(window);
            }
        }
        EXPECT_EQ(open, scenario.open) << scenario.what;
        EXPECT_EQ(model.Ended(), scenario.ended) << scenario.what;
    }
}

TEST(LifetimeModel, OpensEachWindowOnceAndBuildsItAfreshAfterItsUnload) {
    using enum Action;
    Model model;
    for (const Action action : {SplashTick, MenuAbout, AboutSystemInfo, AboutSystemInfo, MenuAbout,
                                AboutOK, MenuAbout, AboutSystemInfo}) {
        model.Apply(action);
    }
    EXPECT_EQ(model.Loads(Window::About), 2);
    EXPECT_EQ(model.Loads(Window::SystemInfo), 1);
    EXPECT_EQ(model.Loads(Window::Main), 1);
    EXPECT_EQ(model.Loads(Window::Splash), 1);
}

TEST(LifetimeModel, AMissingInputHoldsEverythingButItsMessageBoxUntilThatCloses) {
    using enum Action;
    Model model;
    for (const Action action : {SplashTick, MainOK}) {
        model.Apply(action);
    }
    EXPECT_EQ(model.MessageUp(), u"Please enter your name");
    for (std::size_t i = 0; i < kActionCount; ++i) {
        const auto action = static_cast<Action>(i);
        EXPECT_EQ(model.Enabled(action), action == MessageOK) << ActionName(action);
    }
    for (const Action action : {MessageOK, TypeName, MainOK}) {
        model.Apply(action);
    }
    EXPECT_EQ(model.MessageUp(), u"Please enter your telephone number");
    for (const Action action : {MessageOK, TypeNumber, MainOK}) {
        model.Apply(action);
    }
    EXPECT_FALSE(model.MessageUp());
    EXPECT_EQ(model.Messages(), 2);
    EXPECT_EQ(model.Passwords(), 1);
    EXPECT_EQ(model.OpenCount(), 1u);
}

TEST(Shrink, KeepsOnlyWhatTheFailureNeeds) {
    std::vector<int> items;
    for (int i = 1; i <= 100; ++i) {
        items.push_back(i);
    }
    const auto seventeenThenFortyTwo = [](const std::vector<int>& tried) {
        const auto seventeen = std::ranges::find(tried, 17);
        return seventeen != tried.end() && std::find(seventeen, tried.end(), 42) != tried.end();
    };
    EXPECT_THAT(Shrink(items, seventeenThenFortyTwo), ElementsAre(17, 42));
}

}  // namespace
}  // namespace keyloom::lifetime
