#include "window_port_contract.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/recording_events.h"
#include "toolkit/layout.h"

namespace keyloom::toolkit::contract {
namespace {

using ::keyloom::testing::RecordingEvents;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;

// Laid out in another order than the tab order, with controls between that take no focus.
constexpr ControlLayout kControls[] = {
    {.name = "cmdCancel",
     .kind = ControlKind::Button,
     .left = 1200,
     .top = 800,
     .width = 975,
     .height = 375,
     .text = "Cancel",
     .tabIndex = 3},
    {.name = "Label1",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 120,
     .width = 3000,
     .height = 255,
     .text = "Enter your name:",
     .labelFor = "txtName"},
    {.name = "txtReport",
     .kind = ControlKind::ReportBox,
     .left = 120,
     .top = 1300,
     .width = 3000,
     .height = 900,
     .text = "first line\r\nsecond line",
     .tabIndex = 2},
    {.name = "imgIcon",
     .kind = ControlKind::Image,
     .left = 3300,
     .top = 120,
     .width = 480,
     .height = 480,
     .picture = &res::kApplicationIcon},
    {.name = "Shape1",
     .kind = ControlKind::Shape,
     .left = 3200,
     .top = 700,
     .width = 600,
     .height = 600,
     .backColour = 0x00C0FFFF},
    {.name = "cmdOK",
     .kind = ControlKind::Button,
     .left = 120,
     .top = 800,
     .width = 975,
     .height = 375,
     .text = "OK",
     .tabIndex = 1},
    {.name = "txtName",
     .kind = ControlKind::TextBox,
     .left = 120,
     .top = 400,
     .width = 3000,
     .height = 285,
     .text = "Zoë",
     .tabIndex = 0},
    {.name = "lblMarkup",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 2300,
     .width = 3000,
     .height = 255,
     .text = "<b>Name</b> & number"},
    {.name = "lblResult",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 2600,
     .width = 3000,
     .height = 255,
     .text = "102149qj",
     .clipboardSeconds = 30},
    {.name = "tmrIdle", .kind = ControlKind::Timer, .interval = 0},
};

// The same with a timer that ticks: the live cases act on its ticks.
constexpr ControlLayout kTicking = {.name = "tmrStep", .kind = ControlKind::Timer, .interval = 40};

constexpr MenuEntryLayout kMenu[] = {{.name = "mnuAbout", .caption = "About Keyloom"},
                                     {.name = "mnuSep", .caption = "-"},
                                     {.name = "mnuHelp", .caption = "Help"},
                                     {.name = "mnuExit", .caption = "Save & Exit"}};

constexpr MenuEntryLayout kOnlySeparators[] = {{.name = "mnuLine1", .caption = "-"},
                                               {.name = "mnuLine2", .caption = "-"}};

// A text's lines without their ends. Which line end a report gives back is its toolkit's: a
// Windows edit control's CR LF, the LF of Qt's document.
std::vector<std::u16string> Lines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    while (true) {
        const std::size_t end = text.find(u'\n');
        std::u16string_view line = text.substr(0, end);
        if (line.ends_with(u'\r')) {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        if (end == std::u16string_view::npos) {
            return lines;
        }
        text.remove_prefix(end + 1);
    }
}

WindowLayout Layout(std::span<const ControlLayout> controls = kControls,
                    std::span<const MenuEntryLayout> menu = {}) {
    return {.name = "frmContract",
            .caption = "Contract",
            .clientWidth = 4000,
            .clientHeight = 3000,
            .backColour = 0x00E0E0E0,
            .controls = controls,
            .menuName = menu.empty() ? "" : "mnuPopUp",
            .menu = menu};
}

TEST_P(WindowPortContract, TextsStartAsTheLayoutGivesThem) {
    const WindowLayout layout = Layout();
    RecordingEvents events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    EXPECT_EQ(window->Text("Label1"), u"Enter your name:");
    EXPECT_EQ(window->Text("lblMarkup"), u"<b>Name</b> & number");
    EXPECT_EQ(window->Text("txtName"), u"Zoë");
    EXPECT_EQ(window->Text("cmdOK"), u"OK");
    EXPECT_EQ(window->Text("cmdCancel"), u"Cancel");
    EXPECT_THAT(Lines(window->Text("txtReport")), ElementsAre(u"first line", u"second line"));
    // A shape shows no text.
    EXPECT_EQ(window->Text("Shape1"), u"");
}

// Past the 30,000 characters an edit control holds unless told otherwise, in words as a report's
// lines are: wine's edit control wraps one unbroken line of that length for many seconds.
std::u16string LongerThanAnEditControlHoldsUntold() {
    std::u16string text;
    while (text.size() < 40000) {
        text += u"Zoë’s 電話 éééééé ";
    }
    return text + u"𝄞";
}

TEST_P(WindowPortContract, ASetTextIsWhatTextThenReturns) {
    const WindowLayout layout = Layout();
    RecordingEvents events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    window->Show();
    const std::u16string texts[] = {u"",
                                    u"102149",
                                    u"Zoë & Jürgen ✓ 😀",
                                    u"Zoë’s 電話 𝄞",
                                    std::u16string(5000, u'x'),
                                    LongerThanAnEditControlHoldsUntold()};
    for (const std::u16string& text : texts) {
        for (const std::string_view control : {"Label1", "txtName", "cmdOK", "txtReport"}) {
            SCOPED_TRACE(std::string(control));
            window->SetText(control, text);
            EXPECT_EQ(window->Text(control), text);
        }
    }
}

TEST_P(WindowPortContract, AReportsLinesReadBackAsTheSameLines) {
    const WindowLayout layout = Layout();
    RecordingEvents events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    for (const std::u16string_view text : {u"one\r\ntwo\r\n\U0001F511", u"one\ntwo\n\U0001F511"}) {
        window->SetText("txtReport", text);
        EXPECT_THAT(Lines(window->Text("txtReport")), ElementsAre(u"one", u"two", u"\U0001F511"));
    }
}

TEST_P(WindowPortContract, ANameOfNoControlHasNoTextAndTakesNone) {
    const WindowLayout layout = Layout();
    RecordingEvents events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    window->SetText("txtNowhere", u"lost");
    EXPECT_EQ(window->Text("txtNowhere"), u"");
    EXPECT_EQ(window->Text("txtName"), u"Zoë");
}

TEST_P(WindowPortContract, PressedButtonsAreReportedByTheirNames) {
    const WindowLayout layout = Layout();
    RecordingEvents events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    window->Show();
    driver->Press(*window, layout, "cmdOK");
    driver->Press(*window, layout, "cmdCancel");
    driver->Press(*window, layout, "cmdOK");
    EXPECT_THAT(events.seen, ElementsAre("click:cmdOK", "click:cmdCancel", "click:cmdOK"));
}

TEST_P(WindowPortContract, TheCloseBoxIsReportedAndTheWindowStays) {
    const WindowLayout layout = Layout();
    RecordingEvents events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    window->Show();
    driver->PressCloseBox(*window, layout);
    driver->PressCloseBox(*window, layout);
    EXPECT_THAT(events.seen, ElementsAre("close", "close"));
    EXPECT_TRUE(driver->Shown(layout));
}

TEST_P(WindowPortContract, DestroyingAWindowClosesItAndReportsNothing) {
    const WindowLayout layout = Layout();
    RecordingEvents events;
    auto window = driver->TheBackend().BuildWindow(layout, events);
    window->Show();
    ASSERT_TRUE(driver->Shown(layout));
    window.reset();
    EXPECT_TRUE(driver->Gone(layout));
    EXPECT_THAT(events.seen, IsEmpty());
}

TEST_P(WindowPortContract, AfterQuitNothingIsReportedOrShownAndRunReturnsAtOnce) {
    const WindowLayout layout = Layout();
    RecordingEvents events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    window->Show();
    driver->TheBackend().Quit();
    driver->Press(*window, layout, "cmdOK");
    driver->PressCloseBox(*window, layout);
    EXPECT_THAT(events.seen, IsEmpty());
    driver->TheBackend().ShowMessage(u"Too late");
    EXPECT_EQ(driver->MessagesShown(), 0);
    EXPECT_EQ(driver->TheBackend().Run(), 0);
}

// What the user chose from a menu that came up after Quit is not returned either.
TEST_P(WindowPortContract, AfterQuitAMenuReturnsNoChoice) {
    const WindowLayout layout = Layout(kControls, kMenu);
    RecordingEvents events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    window->Show();
    driver->TheBackend().Quit();
    driver->AnswerNextMenu(layout, 0);
    EXPECT_EQ(window->PopupMenu(300, 450), std::nullopt);
}

TEST_P(WindowPortContract, AMessageIsShownUntilItIsClosed) {
    driver->TheBackend().ShowMessage(u"Enter a <b>name</b> & a number.");
    EXPECT_EQ(driver->MessagesShown(), 1);
}

TEST_P(WindowPortContract, AMenuWithNothingToChooseIsNotShown) {
    for (const std::span<const MenuEntryLayout> menu :
         {std::span<const MenuEntryLayout>(), std::span<const MenuEntryLayout>(kOnlySeparators)}) {
        SCOPED_TRACE(menu.size());
        const WindowLayout layout = Layout(kControls, menu);
        RecordingEvents events;
        const auto window = driver->TheBackend().BuildWindow(layout, events);
        window->Show();
        EXPECT_EQ(window->PopupMenu(120, 120), std::nullopt);
    }
}

// The choice is returned, not reported as a click. The toolkit's text of an entry doubles its
// ampersand, which shows it as written instead of taking it for an access key.
TEST_P(WindowPortContract, AMenuReturnsTheChosenEntryOrNoneWhenClosed) {
    const WindowLayout layout = Layout(kControls, kMenu);
    RecordingEvents events;
    const auto window = driver->TheBackend().BuildWindow(layout, events);
    window->Show();
    const struct {
        std::optional<int> entry;
        std::optional<std::string> chosen;
    } answers[] = {{0, "mnuAbout"}, {1, "mnuHelp"}, {2, "mnuExit"}, {std::nullopt, std::nullopt}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.entry.value_or(-1));
        driver->AnswerNextMenu(layout, answer.entry);
        EXPECT_EQ(window->PopupMenu(300, 450), answer.chosen);
        if (const auto shown = driver->MenuShown()) {
            EXPECT_THAT(*shown, ElementsAre(u"About Keyloom", u"-", u"Help", u"Save && Exit"));
        }
    }
    EXPECT_THAT(events.seen, IsEmpty());
}

std::vector<ControlLayout> TickingControls() {
    std::vector<ControlLayout> controls(std::begin(kControls), std::end(kControls));
    controls.push_back(kTicking);
    return controls;
}

// The contract's window with its ticking timer, built (the timer counting) but not shown.
struct LiveCase {
    explicit LiveCase(LivePortDriver& driver)
        : window(driver.TheBackend().BuildWindow(layout, events)) {}

    const std::vector<ControlLayout> controls = TickingControls();
    const WindowLayout layout = Layout(controls);
    RecordingEvents events;
    std::unique_ptr<NativeWindow> window;
};

TEST_P(LiveWindowPortContract, ATimerTicksByItsNameAndOneOfNoIntervalNever) {
    LiveCase live(*driver);
    ASSERT_TRUE(driver->HandleEventsUntil([&] { return live.events.Count("tick:tmrStep") >= 3; }));
    EXPECT_EQ(live.events.Count("tick:tmrIdle"), 0);
    EXPECT_THAT(live.events.seen, Each(std::string("tick:tmrStep")));
}

TEST_P(LiveWindowPortContract, DestroyingTheWindowStopsItsTimers) {
    LiveCase live(*driver);
    ASSERT_TRUE(driver->HandleEventsUntil([&] { return !live.events.seen.empty(); }));
    live.window.reset();
    const std::size_t ticked = live.events.seen.size();
    driver->HandleEventsAWhile();
    EXPECT_EQ(live.events.seen.size(), ticked);
}

TEST_P(LiveWindowPortContract, ATickMayDestroyItsOwnWindow) {
    LiveCase live(*driver);
    live.window->Show();
    live.events.then = [&](const std::string&) { live.window.reset(); };
    ASSERT_TRUE(driver->HandleEventsUntil([&] { return live.window == nullptr; }));
    EXPECT_TRUE(driver->HandleEventsUntil([&] { return driver->Gone(live.layout); }));
    driver->HandleEventsAWhile();
    EXPECT_THAT(live.events.seen, ElementsAre("tick:tmrStep"));
}

TEST_P(LiveWindowPortContract, APressMayDestroyItsOwnWindow) {
    LiveCase live(*driver);
    live.window->Show();
    live.events.then = [&](const std::string& event) {
        if (event == "click:cmdOK") {
            live.window.reset();
        }
    };
    driver->Press(*live.window, live.layout, "cmdOK");
    EXPECT_EQ(live.window, nullptr);
    EXPECT_TRUE(driver->HandleEventsUntil([&] { return driver->Gone(live.layout); }));
    EXPECT_EQ(live.events.Named("click"), std::vector<std::string>{"cmdOK"});
}

TEST_P(LiveWindowPortContract, QuitInAHandlerEndsRunAndNothingFollows) {
    LiveCase live(*driver);
    live.window->Show();
    Backend& backend = driver->TheBackend();
    live.events.then = [&](const std::string&) { backend.Quit(); };
    EXPECT_EQ(backend.Run(), 0);
    ASSERT_THAT(live.events.seen, ElementsAre("tick:tmrStep"));
    driver->Press(*live.window, live.layout, "cmdOK");
    driver->PressCloseBox(*live.window, live.layout);
    driver->HandleEventsAWhile();
    EXPECT_THAT(live.events.seen, ElementsAre("tick:tmrStep"));
    // A loop begun after the end would never be ended.
    EXPECT_EQ(backend.Run(), 0);
}

// What ends one backend's loop is its own: a backend made after it runs its loop until it quits.
TEST_P(LiveWindowPortContract, AfterABackendQuitTheNextOneRunsUntilItQuits) {
    {
        LiveCase live(*driver);
        live.window->Show();
        live.events.then = [&](const std::string&) { driver->TheBackend().Quit(); };
        ASSERT_EQ(driver->TheBackend().Run(), 0);
    }
    driver.reset();
    driver = GetParam().make();
    LiveCase live(*driver);
    live.window->Show();
    live.events.then = [&](const std::string&) {
        if (live.events.Count("tick:tmrStep") == 3) {
            driver->TheBackend().Quit();
        }
    };
    EXPECT_EQ(driver->TheBackend().Run(), 0);
    EXPECT_EQ(live.events.Count("tick:tmrStep"), 3);
}

// The keys go through the backend's own event loop, one step on each tick of the timer: the
// focus starts on the first control in tab order, Tab and Shift+Tab follow the tab indexes past
// the controls that take no focus (and out of the report box), Space and Enter press the focused
// button while Escape presses none, nor Enter in a text box, and the copy keys ask for the copy
// except in a text box.
TEST_P(LiveWindowPortContract, KeysFollowTheTabOrderAndPressOnlyWhatTheyShould) {
    LiveCase live(*driver);
    live.window->Show();
    struct Step {
        std::vector<Key> keys;
        const char* focused;  // before the keys
    };
    // Shift and Ctrl go with one key alone: each step holding one has no other key.
    const Step steps[] = {
        {{Key::Return, Key::Enter, Key::Escape}, "txtName"},
        {{Key::CopyKeys}, "txtName"},
        {{Key::Tab}, "txtName"},
        {{Key::Escape}, "cmdOK"},
        {{Key::Return}, "cmdOK"},
        {{Key::Enter}, "cmdOK"},
        {{Key::CopyKeys}, "cmdOK"},
        {{Key::Tab}, "cmdOK"},
        {{Key::Tab}, "txtReport"},
        {{Key::Tab}, "cmdCancel"},
        {{Key::BackTab}, "txtName"},
        {{Key::Space}, "cmdCancel"},
    };
    std::vector<std::string> focused;
    std::size_t step = 0;
    int waited = 0;
    live.events.then = [&](const std::string& event) {
        if (event != "tick:tmrStep") {
            return;
        }
        const std::string focus = driver->Focused(*live.window, live.layout);
        // The window may take a moment to become active; many ticks without it end the test.
        if ((focus.empty() && step == 0 && ++waited < 100) || step > std::size(steps)) {
            return;
        }
        if (step == std::size(steps)) {
            ++step;
            driver->TheBackend().Quit();
            return;
        }
        focused.push_back(focus);
        for (const Key key : steps[step].keys) {
            driver->Type(key);
        }
        ++step;
    };
    EXPECT_EQ(driver->TheBackend().Run(), 0);
    std::vector<std::string> expected;
    for (const Step& s : steps) {
        expected.emplace_back(s.focused);
    }
    EXPECT_EQ(focused, expected);
    EXPECT_EQ(live.events.Named("click"),
              (std::vector<std::string>{"cmdOK", "cmdOK", "cmdCancel"}));
    EXPECT_EQ(live.events.Named("copy"), std::vector<std::string>{"lblResult"});
    EXPECT_EQ(live.events.Count("close"), 0);
}

// The press of Space comes from the button's own key handling, which the window's destruction
// inside the handler must not outlive.
TEST_P(LiveWindowPortContract, SpaceMayDestroyTheWindowOfTheFocusedButton) {
    LiveCase live(*driver);
    live.window->Show();
    Backend& backend = driver->TheBackend();
    int waited = 0;
    bool typed = false;
    live.events.then = [&](const std::string& event) {
        if (event == "click:cmdOK") {
            live.window.reset();
            backend.Quit();
            return;
        }
        const std::string focus = driver->Focused(*live.window, live.layout);
        if (++waited == 200) {
            backend.Quit();
        } else if (focus == "txtName") {
            driver->Type(Key::Tab);
        } else if (focus == "cmdOK" && !typed) {
            typed = true;
            driver->Type(Key::Space);
        }
    };
    EXPECT_EQ(backend.Run(), 0);
    EXPECT_EQ(live.window, nullptr);
    EXPECT_TRUE(driver->HandleEventsUntil([&] { return driver->Gone(live.layout); }));
    EXPECT_EQ(live.events.Named("click"), std::vector<std::string>{"cmdOK"});
}

// A window made active again, after the user went to another window or a message box closed,
// has the focus back on the control that had it: typing goes on where it was, not nowhere. The
// focus is moved off the first control first, so that only the control left is the right one.
TEST_P(LiveWindowPortContract, TheFocusComesBackToItsControlWhenTheWindowIsActiveAgain) {
    LiveCase live(*driver);
    WindowLayout otherLayout = Layout();
    otherLayout.name = "frmOther";
    otherLayout.caption = "Other";
    RecordingEvents otherEvents;
    Backend& backend = driver->TheBackend();
    const auto other = backend.BuildWindow(otherLayout, otherEvents);
    live.window->Show();

    enum class Stage { Start, Tabbed, Away, Back, Done };
    Stage stage = Stage::Start;
    // After the Tab, while the other window is active, back in the window, after the message.
    std::vector<std::string> focused;
    int waited = 0;
    bool inMessage = false;
    // The focus a stage waits for arrives some ticks later; many ticks without it take it as
    // it is, and the comparison at the end says what went wrong.
    const auto settled = [&](bool arrived) {
        if (arrived || ++waited == 50) {
            waited = 0;
            return true;
        }
        return false;
    };
    live.events.then = [&](const std::string& event) {
        if (event != "tick:tmrStep" || inMessage) {
            return;
        }
        const std::string focus = driver->Focused(*live.window, live.layout);
        switch (stage) {
            case Stage::Start:
                if (settled(focus == "txtName")) {
                    driver->Type(Key::Tab);
                    stage = Stage::Tabbed;
                }
                break;
            case Stage::Tabbed:
                if (settled(focus == "cmdOK")) {
                    focused.push_back(focus);
                    other->Show();
                    stage = Stage::Away;
                }
                break;
            case Stage::Away:
                if (settled(focus.empty())) {
                    focused.push_back(focus);
                    live.window->Raise();
                    stage = Stage::Back;
                }
                break;
            case Stage::Back:
                if (settled(!focus.empty())) {
                    focused.push_back(focus);
                    inMessage = true;
                    backend.ShowMessage(u"Please enter your name");
                    inMessage = false;
                    stage = Stage::Done;
                }
                break;
            case Stage::Done:
                if (settled(!focus.empty())) {
                    focused.push_back(focus);
                    backend.Quit();
                }
                break;
        }
    };
    EXPECT_EQ(backend.Run(), 0);
    EXPECT_EQ(focused, (std::vector<std::string>{"cmdOK", "", "cmdOK", "cmdOK"}));
    EXPECT_EQ(driver->MessagesShown(), 1);
    EXPECT_THAT(live.events.Named("click"), IsEmpty());
}

// A label that holds a secret offers to copy it in its context menu, the copy itself being the
// program's; with nothing shown it offers nothing, and other labels have no such menu.
TEST_P(LiveWindowPortContract, TheContextMenuOfACopyableLabelAsksForTheCopy) {
    LiveCase live(*driver);
    live.window->Show();
    driver->AnswerNextMenu(live.layout, 0);
    driver->OpenContextMenu(*live.window, live.layout, "lblResult");
    EXPECT_THAT(driver->MenuShown(), Optional(ElementsAre(u"Copy")));
    EXPECT_EQ(live.events.Named("copy"), std::vector<std::string>{"lblResult"});
}

TEST_P(LiveWindowPortContract, AnEmptyLabelOffersNothingToCopy) {
    LiveCase live(*driver);
    live.window->Show();
    live.window->SetText("lblResult", u"");
    driver->AnswerNextMenu(live.layout, 0);
    driver->OpenContextMenu(*live.window, live.layout, "lblResult");
    EXPECT_THAT(driver->MenuShown(), Optional(ElementsAre(u"Copy (off)")));
    EXPECT_THAT(live.events.Named("copy"), IsEmpty());
}

TEST_P(LiveWindowPortContract, OtherLabelsHaveNoCopyMenu) {
    LiveCase live(*driver);
    live.window->Show();
    driver->AnswerNextMenu(live.layout, 0);
    driver->OpenContextMenu(*live.window, live.layout, "lblMarkup");
    EXPECT_THAT(driver->MenuShown(), Optional(IsEmpty()));
    EXPECT_THAT(live.events.Named("copy"), IsEmpty());
}

}  // namespace

// The headless backend has no screen, and passes the cases of WindowPortContract alone.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LiveWindowPortContract);

}  // namespace keyloom::toolkit::contract
