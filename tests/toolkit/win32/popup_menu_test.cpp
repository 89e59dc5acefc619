#include <gtest/gtest.h>

#include "win32_test_support.h"

namespace keyloom::toolkit::win32::testing {
namespace {

constexpr MenuEntryLayout kMenu[] = {
    {"mnuAbout", "About"},
    {"mnusep", "-"},
    {"mnuExit", "Exit"},
};

constexpr WindowLayout kLayout = {
    .name = "frmMenu",
    .caption = "Menu",
    .clientWidth = 3000,
    .clientHeight = 1200,
    .placement = Placement::Stored,
    .left = 1500,
    .top = 1500,
    .menuName = "mnu",
    .menu = kMenu,
};

class MenuWindowTest : public ::testing::Test {
  protected:
    Win32Backend backend;
    RecordingEvents events;
    std::unique_ptr<Win32Window> window = Build(backend, kLayout, events);
};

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

class PopupMenuTest : public MenuWindowTest, public ::testing::WithParamInterface<bool> {};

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
    EXPECT_EQ(events.Count("click:mnuExit"), 0);
}

INSTANTIATE_TEST_SUITE_P(ChosenOrCancelled, PopupMenuTest, ::testing::Bool());

}  // namespace
}  // namespace keyloom::toolkit::win32::testing
