#include <gtest/gtest.h>

#include "win32_test_support.h"

namespace keyloom::toolkit::win32::testing {
namespace {

// What the thread timer finds of the open message box before it closes it.
struct BoxProbe {
    bool found = false;
    std::wstring text;
    int buttons = 0;
    int icons = 0;
    bool ownerEnabled = true;
    HWND owner = nullptr;
};
BoxProbe boxProbe;

BOOL CALLBACK CountChild(HWND child, LPARAM) {
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
    if (_wcsicmp(className, L"Button") == 0 && IsWindowVisible(child)) {
        ++boxProbe.buttons;
    } else if (_wcsicmp(className, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON &&
               SendMessageW(child, STM_GETICON, 0, 0) != 0) {
        // The box's template keeps its icon control even when there is no icon to show.
        ++boxProbe.icons;
    }
    return TRUE;
}

void CALLBACK ProbeBox(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND box = FindWindowW(L"#32770", L"Keyloom");
    if (box == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    boxProbe.found = true;
    boxProbe.text = WindowText(GetDlgItem(box, 0xFFFF));
    EnumChildWindows(box, CountChild, 0);
    boxProbe.ownerEnabled = IsWindowEnabled(boxProbe.owner) != FALSE;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST(MessageBoxTest, CaptionKeyloomOkOnlyNoIconAndTheProgramWaitsForIt) {
    Win32Backend backend;
    RecordingEvents events;
    const auto window = Build(backend, {.name = "frmMain", .clientWidth = 3000,
                                        .clientHeight = 2000, .showInTaskbar = true},
                              events);
    window->Show();
    boxProbe = BoxProbe{};
    boxProbe.owner = window->Handle();
    SetTimer(nullptr, 0, 50, ProbeBox);
    backend.ShowMessage(u"Please enter your name & number.");
    ASSERT_TRUE(boxProbe.found);
    EXPECT_EQ(boxProbe.text, L"Please enter your name & number.");
    EXPECT_EQ(boxProbe.buttons, 1);
    EXPECT_EQ(boxProbe.icons, 0);
    EXPECT_FALSE(boxProbe.ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(window->Handle()));
}

TEST(MessageBoxTest, AfterQuitShowsNothing) {
    Win32Backend backend;
    backend.Quit();
    boxProbe = {};
    // Returns at once; were a box up, nothing here would close it.
    backend.ShowMessage(u"never");
    EXPECT_EQ(FindWindowW(L"#32770", L"Keyloom"), nullptr);
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing
