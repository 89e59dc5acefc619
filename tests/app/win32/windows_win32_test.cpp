#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/about_window.h"
#include "app/main_window.h"
#include "app/product.h"
#include "app/splash_window.h"
#include "app/window_classes.h"
#include "derive/random_generator.h"
#include "tests/support/fake_platform.h"
#include "toolkit/application.h"
#include "toolkit/layout.h"
#include "toolkit/win32/win32_backend.h"
#include "top_level_window.h"

// The program's own windows on the Win32 toolkit, where their layouts become places on the
// screen. Run at 96 and at 192 dots per inch: every expected pixel follows from twips.
namespace keyloom {
namespace {

using testing::TopLevel;
using toolkit::TwipsToPixels;

int DotsPerInch(HWND window) {
    HDC dc = GetDC(window);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    return dpi;
}

// How far the centre of a window's frame lies from the centre of the work area, in pixels.
long OffCentre(HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    return std::labs((frame.left - work.left) - (work.right - frame.right)) +
           std::labs((frame.top - work.top) - (work.bottom - frame.bottom));
}

POINT ClientCornerOnScreen(HWND window) {
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    return corner;
}

// Where the thread timer below found the menu open; it closes it without a choice.
struct MenuSeen {
    bool found = false;
    RECT place{};
};
MenuSeen menuSeen;

void CALLBACK CloseMenuWhenOpen(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu == nullptr || !IsWindowVisible(menu)) {
        return;
    }
    KillTimer(nullptr, timer);
    menuSeen.found = true;
    GetWindowRect(menu, &menuSeen.place);
    EndMenu();
}

class WindowsOnWin32 : public ::testing::Test {
  protected:
    WindowsOnWin32() { ProvideWindows(application, platform, generator); }

    // A run on a screen of other dots per inch says which it must be, so that it cannot pass on
    // the usual screen by mistake.
    static void ExpectTheRunsDpi(HWND window) {
        if (const char* expected = std::getenv("KEYLOOM_EXPECTED_DPI")) {
            EXPECT_EQ(DotsPerInch(window), std::atoi(expected));
        }
    }

    testing::FakePlatform platform;
    StandardRandomGenerator generator;
    toolkit::win32::Win32Backend backend{kProgramWords};
    toolkit::Application application{backend};
};

TEST_F(WindowsOnWin32, TheMenuOpensAt120And1420TwipsOfTheMainWindowsClientArea) {
    application.Show<frmKeyloom>();
    const HWND main = TopLevel(L"Keyloom");
    ASSERT_NE(main, nullptr);
    const HWND menuButton = FindWindowExW(main, nullptr, L"Button", L"Menu");
    ASSERT_NE(menuButton, nullptr);
    ExpectTheRunsDpi(main);

    menuSeen = MenuSeen{};
    SetTimer(nullptr, 0, 50, CloseMenuWhenOpen);
    SendMessageW(menuButton, BM_CLICK, 0, 0);
    ASSERT_TRUE(menuSeen.found);
    const int dpi = DotsPerInch(main);
    const POINT client = ClientCornerOnScreen(main);
    EXPECT_EQ(menuSeen.place.left, client.x + TwipsToPixels(120, dpi));
    EXPECT_EQ(menuSeen.place.top, client.y + TwipsToPixels(1420, dpi));
    // Closed without a choice, the menu opened nothing.
    EXPECT_EQ(application.Find<frmAbout>(), nullptr);
}

TEST_F(WindowsOnWin32, SystemInformationOpensWithItsClientCornerAt975And990Twips) {
    application.Show<frmAbout>();
    const HWND about = TopLevel(L"About");
    ASSERT_NE(about, nullptr);
    const HWND systemInfoButton = FindWindowExW(about, nullptr, L"Button", L"System Info");
    ASSERT_NE(systemInfoButton, nullptr);
    SendMessageW(systemInfoButton, BM_CLICK, 0, 0);

    const HWND window = TopLevel(L"System Information");
    ASSERT_NE(window, nullptr);
    ExpectTheRunsDpi(window);
    const int dpi = DotsPerInch(window);
    const POINT corner = ClientCornerOnScreen(window);
    EXPECT_EQ(corner.x, TwipsToPixels(975, dpi));
    EXPECT_EQ(corner.y, TwipsToPixels(990, dpi));
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, TwipsToPixels(7980, dpi));
    EXPECT_EQ(client.bottom, TwipsToPixels(6270, dpi));
}

// The program's own splash layout is placed by the program: centred in the work area. The main
// window, at the system's default place, shows where a window that asks for no place goes, so
// that the check cannot pass by chance.
TEST_F(WindowsOnWin32, TheSplashIsCentredOnTheScreen) {
    application.Show<frmSplash>();
    application.Show<frmKeyloom>();
    const HWND splash = TopLevel(L"");
    const HWND main = TopLevel(L"Keyloom");
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_LE(OffCentre(splash), 2);
    EXPECT_GT(OffCentre(main), 2);
}

}  // namespace
}  // namespace keyloom
