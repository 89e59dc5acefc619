#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/splash_window.h"
#include "app/windows.h"
#include "derive/random_generator.h"
#include "tests/support/fake_platform.h"
#include "toolkit/application.h"
#include "toolkit/win32/win32_backend.h"

namespace keyloom {
namespace {

struct Shown {
    HWND window;
    std::wstring caption;
};

// The visible top-level windows of this thread, with their captions.
std::vector<Shown> ShownWindows() {
    std::vector<Shown> shown;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            if (IsWindowVisible(window)) {
                wchar_t caption[64] = {};
                GetWindowTextW(window, caption, 64);
                reinterpret_cast<std::vector<Shown>*>(found)->push_back({window, caption});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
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

// The program's own splash layout is placed by the program: centred in the work area. The main
// window, at the system's default place, shows where a window that asks for no place goes, so
// that the check cannot pass by chance.
TEST(ProgramWindowsOnWin32, TheSplashIsCentredOnTheScreen) {
    testing::FakePlatform platform;
    StandardRandomGenerator generator;
    toolkit::win32::Win32Backend backend;
    toolkit::Application application(backend);
    ProvideWindows(application, platform, generator);

    application.Show<frmSplash>();
    application.Show<frmKeyloom>();
    HWND splash = nullptr;
    HWND main = nullptr;
    for (const Shown& shown : ShownWindows()) {
        if (shown.caption.empty()) {
            splash = shown.window;
        } else if (shown.caption == L"Keyloom") {
            main = shown.window;
        }
    }
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_LE(OffCentre(splash), 2);
    EXPECT_GT(OffCentre(main), 2);
}

}  // namespace
}  // namespace keyloom
