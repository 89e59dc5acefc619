#include <gtest/gtest.h>

#include <cstdlib>

#include "win32_test_support.h"

namespace keyloom::toolkit::win32::testing {
namespace {

struct FrameCase {
    const char* name;
    WindowLayout layout;
    DWORD styleSet;
    DWORD styleClear;
    DWORD extendedSet;
    DWORD extendedClear;
};

// The program's own window sizes: the main window, the splash, a dialog-like tool window.
const FrameCase kFrames[] = {
    {"MainWindowInTaskbar",
     {.name = "frmMain",
      .caption = "Keyloom",
      .clientWidth = 4680,
      .clientHeight = 2730,
      .frame = Frame::FixedToolWindow,
      .showInTaskbar = true,
      .icon = &res::kApplicationIcon},
     WS_CAPTION | WS_SYSMENU,
     WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
     WS_EX_TOOLWINDOW | WS_EX_APPWINDOW,
     0},
    {"ToolWindowOutOfTaskbar",
     {.name = "frmHelp",
      .caption = "Help",
      .clientWidth = 4680,
      .clientHeight = 2295,
      .frame = Frame::FixedToolWindow},
     WS_CAPTION | WS_SYSMENU,
     WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
     WS_EX_TOOLWINDOW,
     WS_EX_APPWINDOW},
    {"SplashBorderOnly",
     {.name = "frmSplash",
      .clientWidth = 3885,
      .clientHeight = 2235,
      .frame = Frame::BorderOnly,
      .placement = Placement::CentreScreen},
     WS_POPUP | WS_BORDER,
     WS_DLGFRAME | WS_THICKFRAME | WS_SYSMENU,
     WS_EX_TOOLWINDOW,
     WS_EX_APPWINDOW},
};

class FrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTest, ClientAreaIsTheLayoutsSizeInsideTheFrameAsked) {
    const FrameCase& test = GetParam();
    Win32Backend backend{kTestWords};
    RecordingEvents events;
    const auto window = Build(backend, test.layout, events);
    window->Show();
    const HWND handle = window->Handle();
    const int dpi = DotsPerInch(handle);

    RECT client;
    GetClientRect(handle, &client);
    EXPECT_EQ(client.right, TwipsToPixels(test.layout.clientWidth, dpi));
    EXPECT_EQ(client.bottom, TwipsToPixels(test.layout.clientHeight, dpi));

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
    const auto extended = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_EXSTYLE));
    EXPECT_EQ(style & test.styleSet, test.styleSet);
    EXPECT_EQ(style & test.styleClear, 0u);
    EXPECT_EQ(extended & test.extendedSet, test.extendedSet);
    EXPECT_EQ(extended & test.extendedClear, 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FrameTest, ::testing::ValuesIn(kFrames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacement, SplashIsCentredInTheWorkArea) {
    Win32Backend backend{kTestWords};
    RecordingEvents events;
    const auto window = Build(backend, kFrames[2].layout, events);
    RECT frame;
    GetWindowRect(window->Handle(), &frame);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
    EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);
}

TEST(WindowPlacement, StoredPlacementPutsTheClientAreasCornerThere) {
    const WindowLayout layout{.name = "frmInfo",
                              .caption = "System Information",
                              .clientWidth = 7980,
                              .clientHeight = 6270,
                              .placement = Placement::Stored,
                              .left = 1500,
                              .top = 3000,
                              .icon = &res::kSystemInfoIcon};
    Win32Backend backend{kTestWords};
    RecordingEvents events;
    const auto window = Build(backend, layout, events);
    const int dpi = DotsPerInch(window->Handle());
    const RECT client = ClientRectOnScreen(window->Handle());
    EXPECT_EQ(client.left, TwipsToPixels(1500, dpi));
    EXPECT_EQ(client.top, TwipsToPixels(3000, dpi));
}

TEST(WindowIcon, OnlyALayoutWithAnIconGivesTheWindowOne) {
    Win32Backend backend{kTestWords};
    RecordingEvents events;
    const auto withIcon = Build(backend, kFrames[0].layout, events);
    const auto without = Build(backend, kFrames[1].layout, events);
    EXPECT_NE(SendMessageW(withIcon->Handle(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(withIcon->Handle(), WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_EQ(SendMessageW(without->Handle(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(SendMessageW(without->Handle(), WM_GETICON, ICON_SMALL, 0), 0);
}

// The width of the image an icon was made of.
int IconImageWidth(LRESULT icon) {
    ICONINFO info{};
    if (icon == 0 || !GetIconInfo(reinterpret_cast<HICON>(icon), &info)) {
        return 0;
    }
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return colour.bmWidth;
}

// Where the title bar's small icon is drawn larger than 16 pixels, it is made of the 32-pixel
// image, which Windows scales down, not of the 16-pixel one blown up.
TEST(WindowIcon, TheSmallIconIsMadeOfTheImageForTheScreensDpi) {
    Win32Backend backend{kTestWords};
    RecordingEvents events;
    const auto window = Build(backend, kFrames[0].layout, events);
    const int dpi = DotsPerInch(window->Handle());
    EXPECT_EQ(IconImageWidth(SendMessageW(window->Handle(), WM_GETICON, ICON_SMALL, 0)),
              dpi > 96 ? 32 : 16);
    EXPECT_EQ(IconImageWidth(SendMessageW(window->Handle(), WM_GETICON, ICON_BIG, 0)), 32);

    RECT suggested{40, 50, 900, 800};
    SendMessageW(window->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(IconImageWidth(SendMessageW(window->Handle(), WM_GETICON, ICON_SMALL, 0)), 32);
    SendMessageW(window->Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(IconImageWidth(SendMessageW(window->Handle(), WM_GETICON, ICON_SMALL, 0)), 16);
}

// A run on a screen of other dots per inch says which it must be, so that it cannot pass on the
// usual screen by mistake.
TEST(ScreenDpi, IsTheOneTheRunAskedFor) {
    const char* expected = std::getenv("KEYLOOM_EXPECTED_DPI");
    if (expected == nullptr) {
        GTEST_SKIP() << "the run asks for no particular dots per inch";
    }
    Win32Backend backend{kTestWords};
    RecordingEvents events;
    const auto window = Build(backend, kFrames[0].layout, events);
    EXPECT_EQ(DotsPerInch(window->Handle()), std::atoi(expected));
}

TEST(WindowCaption, IsTheLayoutsCaption) {
    Win32Backend backend{kTestWords};
    RecordingEvents events;
    const auto window = Build(backend, kFrames[0].layout, events);
    EXPECT_EQ(WindowText(window->Handle()), L"Keyloom");
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing
