#include <gtest/gtest.h>

#include <algorithm>

#include "win32_test_support.h"

namespace keyloom::toolkit::win32::testing {
namespace {

constexpr ControlLayout kControls[] = {
    {.name = "txtInput1",
     .kind = ControlKind::TextBox,
     .left = 120,
     .top = 120,
     .width = 2000,
     .height = 285,
     .tabIndex = 0},
    {.name = "cmdB",
     .kind = ControlKind::Button,
     .left = 1200,
     .top = 600,
     .width = 975,
     .height = 255,
     .text = "B",
     .tabIndex = 2},
    {.name = "cmdA",
     .kind = ControlKind::Button,
     .left = 120,
     .top = 600,
     .width = 975,
     .height = 255,
     .text = "A",
     .tabIndex = 1},
    {.name = "Timer1", .kind = ControlKind::Timer, .interval = 40},
    {.name = "Timer0", .kind = ControlKind::Timer, .interval = 0},
};

constexpr MenuEntryLayout kMenu[] = {
    {"mnuAbout", "About"},
    {"mnusep", "-"},
    {"mnuExit", "Exit"},
};

constexpr WindowLayout kLayout = {
    .name = "frmEvents",
    .caption = "Events",
    .clientWidth = 3000,
    .clientHeight = 1200,
    .placement = Placement::Stored,
    .left = 1500,
    .top = 1500,
    .controls = kControls,
    .menuName = "mnu",
    .menu = kMenu,
};

long Count(const std::vector<std::string>& events, const std::string& event) {
    return std::ranges::count(events, event);
}

class EventsTest : public ::testing::Test {
  protected:
    Win32Backend backend;
    RecordingEvents events;
    std::unique_ptr<Win32Window> window = Build(backend, kLayout, events);
};

TEST_F(EventsTest, TimerTicksAsAWindowEventAndAZeroIntervalNever) {
    ASSERT_TRUE(PumpUntil([&] { return Count(events.events, "tick:Timer1") >= 3; }));
    EXPECT_EQ(Count(events.events, "tick:Timer0"), 0);
    EXPECT_EQ(Count(events.events, "tick:Timer1"), static_cast<long>(events.events.size()));
}

TEST_F(EventsTest, ButtonReportsItsClick) {
    SendMessageW(window->ControlHandle("cmdA"), BM_CLICK, 0, 0);
    EXPECT_EQ(events.events, std::vector<std::string>{"click:cmdA"});
}

TEST_F(EventsTest, CloseBoxReportsAndLeavesTheWindowUp) {
    SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(events.events, std::vector<std::string>{"close"});
    EXPECT_TRUE(IsWindow(window->Handle()));
}

TEST_F(EventsTest, WindowDestroyedInsideItsOwnTickGoesAtOnce) {
    const HWND handle = window->Handle();
    events.then = [&](const std::string&) { window.reset(); };
    ASSERT_TRUE(PumpUntil([&] { return window == nullptr; }));
    EXPECT_FALSE(IsWindow(handle));
    Sleep(200);
    PumpPending();
    EXPECT_EQ(events.events.size(), 1u);
}

TEST_F(EventsTest, QuitEndsRunAndNoEventFollows) {
    events.then = [&](const std::string&) { backend.Quit(); };
    EXPECT_EQ(backend.Run(), 0);
    Sleep(200);
    PumpPending();
    EXPECT_EQ(events.events.size(), 1u);
    // A loop begun after the end would never be ended.
    EXPECT_EQ(backend.Run(), 0);
}

// The keys go through the backend's own loop, step by step on the timer's ticks.
TEST_F(EventsTest, TabAndSpaceFollowTheTabOrderWhileEnterAndEscapePressNothing) {
    window->Show();
    const HWND input = window->ControlHandle("txtInput1");
    const HWND first = window->ControlHandle("cmdA");
    std::vector<HWND> focus;
    int step = 0;
    events.then = [&](const std::string& event) {
        if (event != "tick:Timer1") {
            return;
        }
        const HWND focused = GetFocus();
        switch (step++) {
            case 0:
                focus.push_back(focused);
                PostMessageW(focused, WM_KEYDOWN, VK_RETURN, 0);
                PostMessageW(focused, WM_KEYDOWN, VK_ESCAPE, 0);
                break;
            case 1:
                PostMessageW(focused, WM_KEYDOWN, VK_TAB, 0);
                break;
            case 2:
                focus.push_back(focused);
                PostMessageW(focused, WM_KEYDOWN, VK_SPACE, 0);
                PostMessageW(focused, WM_KEYUP, VK_SPACE, 0);
                break;
            default:
                backend.Quit();
                break;
        }
    };
    backend.Run();
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0], input);
    EXPECT_EQ(focus[1], first);
    EXPECT_EQ(Count(events.events, "click:cmdA"), 1);
    EXPECT_EQ(Count(events.events, "click:cmdB"), 0);
    EXPECT_EQ(Count(events.events, "close"), 0);
}

// What the thread timer below finds of the open menu, and what it does to it.
struct MenuProbe {
    RECT place{};
    bool found = false;
    bool choose = false;  // else cancel
};
MenuProbe menuProbe;

void CALLBACK ProbeMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu == nullptr || !IsWindowVisible(menu)) {
        return;
    }
    KillTimer(nullptr, timer);
    menuProbe.found = true;
    GetWindowRect(menu, &menuProbe.place);
    if (!menuProbe.choose) {
        EndMenu();
        return;
    }
    // Down twice passes over the separator to the last entry.
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
}

class PopupMenuTest : public EventsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PopupMenuTest, OpensAtTheClientPointAndReturnsTheChoice) {
    window->Show();
    menuProbe = MenuProbe{};
    menuProbe.choose = GetParam();
    SetTimer(nullptr, 0, 50, ProbeMenu);
    const std::optional<std::string> chosen = window->PopupMenu(300, 450);
    ASSERT_TRUE(menuProbe.found);
    const RECT client = ClientRectOnScreen(window->Handle());
    const int dpi = DotsPerInch(window->Handle());
    EXPECT_EQ(menuProbe.place.left, client.left + TwipsToPixels(300, dpi));
    EXPECT_EQ(menuProbe.place.top, client.top + TwipsToPixels(450, dpi));
    if (GetParam()) {
        EXPECT_EQ(chosen, std::optional<std::string>("mnuExit"));
    } else {
        EXPECT_EQ(chosen, std::nullopt);
    }
    // The choice is returned, not reported as a click.
    EXPECT_EQ(Count(events.events, "click:mnuExit"), 0);
}

INSTANTIATE_TEST_SUITE_P(ChosenOrCancelled, PopupMenuTest, ::testing::Bool());

TEST(PopupMenu, OfSeparatorsOnlyDoesNotOpen) {
    constexpr MenuEntryLayout separators[] = {{"sep1", "-"}, {"sep2", "-"}};
    const WindowLayout layout{.name = "frmEmpty",
                              .clientWidth = 1500,
                              .clientHeight = 1500,
                              .menuName = "mnu",
                              .menu = separators};
    Win32Backend backend;
    RecordingEvents events;
    const auto window = Build(backend, layout, events);
    EXPECT_EQ(window->PopupMenu(0, 0), std::nullopt);
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing

namespace keyloom::toolkit::win32::testing {
namespace {

void Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
}

TEST(ReportBox, CtrlASelectsTheWholeReport) {
    constexpr ControlLayout controls[] = {
        {.name = "txtReport",
         .kind = ControlKind::ReportBox,
         .left = 120,
         .top = 120,
         .width = 3000,
         .height = 1500,
         .text = "line one\r\nline two\r\nline three",
         .tabIndex = 0},
    };
    const WindowLayout layout{
        .name = "frmInfo", .clientWidth = 3300, .clientHeight = 1800, .controls = controls};
    Win32Backend backend;
    RecordingEvents events;
    const auto window = Build(backend, layout, events);
    window->Show();
    const HWND report = window->ControlHandle("txtReport");
    PumpUntil([&] { return GetFocus() == report; });
    SendMessageW(report, EM_SETSEL, 0, 0);
    Key(VK_CONTROL, false);
    Key('A', false);
    Key('A', true);
    Key(VK_CONTROL, true);
    const auto length = static_cast<DWORD>(GetWindowTextLengthW(report));
    DWORD start = 1;
    DWORD end = 0;
    EXPECT_TRUE(PumpUntil([&] {
        SendMessageW(report, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return start == 0 && end == length;
    }));
    EXPECT_EQ(window->Text("txtReport"), u"line one\r\nline two\r\nline three");
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing

namespace keyloom::toolkit::win32::testing {
namespace {

// A multi-line edit would keep Tab for itself; the report passes it on, as the Qt one does.
TEST(ReportBox, TabMovesOnToTheNextControl) {
    constexpr ControlLayout controls[] = {
        {.name = "txtReport",
         .kind = ControlKind::ReportBox,
         .left = 120,
         .top = 120,
         .width = 3000,
         .height = 1500,
         .text = "report",
         .tabIndex = 0},
        {.name = "cmdOK",
         .kind = ControlKind::Button,
         .left = 120,
         .top = 1700,
         .width = 975,
         .height = 255,
         .text = "OK",
         .tabIndex = 1},
        {.name = "Step", .kind = ControlKind::Timer, .interval = 40},
    };
    const WindowLayout layout{
        .name = "frmInfo", .clientWidth = 3300, .clientHeight = 2100, .controls = controls};
    Win32Backend backend;
    RecordingEvents events;
    const auto window = Build(backend, layout, events);
    window->Show();
    std::vector<HWND> focus;
    events.then = [&](const std::string&) {
        focus.push_back(GetFocus());
        if (focus.size() == 1) {
            PostMessageW(focus.back(), WM_KEYDOWN, VK_TAB, 0);
        } else {
            backend.Quit();
        }
    };
    backend.Run();
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0], window->ControlHandle("txtReport"));
    EXPECT_EQ(focus[1], window->ControlHandle("cmdOK"));
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing
