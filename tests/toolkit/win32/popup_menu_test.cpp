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
    Win32Backend backend{kTestWords};
    RecordingEvents events;
    std::unique_ptr<Win32Window> window = Build(backend, kLayout, events);
};

// Where the thread timer below finds the open menu, before it closes it.
struct MenuProbe {
    RECT place{};
    bool found = false;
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
    EndMenu();
}

// What it returns is the contract's; here, where TrackPopupMenu puts it.
TEST_F(MenuWindowTest, APopupMenuOpensAtTheClientPoint) {
    window->Show();
    menuProbe = MenuProbe{};
    SetTimer(nullptr, 0, 50, ProbeMenu);
    window->PopupMenu(300, 450);
    ASSERT_TRUE(menuProbe.found);
    const RECT client = ClientRectOnScreen(window->Handle());
    const int dpi = DotsPerInch(window->Handle());
    EXPECT_EQ(menuProbe.place.left, client.left + TwipsToPixels(300, dpi));
    EXPECT_EQ(menuProbe.place.top, client.top + TwipsToPixels(450, dpi));
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing
