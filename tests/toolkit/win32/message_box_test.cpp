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
    const HWND box = FindWindowW(L"#32770", L"Loomtest");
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
    Win32Backend backend{kTestWords};
    RecordingEvents events;
    const auto window =
        Build(backend,
              {.name = "frmMain", .clientWidth = 3000, .clientHeight = 2000, .showInTaskbar = true},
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

// What the thread timer finds of a box shown from a handler, before it closes it.
struct OwnerProbe {
    HWND expectedOwner = nullptr;
    HWND otherWindow = nullptr;
    bool found = false;
    HWND owner = nullptr;
    bool ownTaskbarButton = true;
    bool ownerEnabled = true;
    bool otherEnabled = true;
    bool aboveOwner = false;
};
OwnerProbe ownerProbe;

// Whether `upper` lies above `lower` among the top-level windows.
bool Above(HWND upper, HWND lower) {
    for (HWND below = GetWindow(upper, GW_HWNDNEXT); below != nullptr;
         below = GetWindow(below, GW_HWNDNEXT)) {
        if (below == lower) {
            return true;
        }
    }
    return false;
}

void CALLBACK ProbeOwner(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND box = FindWindowW(L"#32770", L"Loomtest");
    if (box == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    ownerProbe.found = true;
    ownerProbe.owner = GetWindow(box, GW_OWNER);
    ownerProbe.ownTaskbarButton = (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
    ownerProbe.ownerEnabled = IsWindowEnabled(ownerProbe.expectedOwner) != FALSE;
    ownerProbe.otherEnabled = IsWindowEnabled(ownerProbe.otherWindow) != FALSE;
    // The window the box belongs to brought to the top, as a click on its taskbar button does.
    SetWindowPos(ownerProbe.expectedOwner, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ownerProbe.aboveOwner = Above(box, ownerProbe.expectedOwner);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

constexpr ControlLayout kMainControls[] = {
    {.name = "cmdOK", .kind = ControlKind::Button, .width = 975, .height = 255, .text = "OK"},
};
constexpr WindowLayout kMainLayout = {.name = "frmMain",
                                      .caption = "Main",
                                      .clientWidth = 3000,
                                      .clientHeight = 2000,
                                      .showInTaskbar = true,
                                      .controls = kMainControls};
constexpr ControlLayout kOtherControls[] = {
    {.name = "Timer1", .kind = ControlKind::Timer, .interval = 100},
};
constexpr WindowLayout kOtherLayout = {.name = "frmOther",
                                       .caption = "Other",
                                       .clientWidth = 2000,
                                       .clientHeight = 1000,
                                       .placement = Placement::Stored,
                                       .left = 4000,
                                       .top = 600,
                                       .controls = kOtherControls};

// Whichever window is active, the box belongs to the window whose handler shows it, and the
// program's other windows wait for it too.
TEST(MessageBoxTest, OwnedByTheWindowWhoseHandlerShowsIt) {
    enum class Shower { MainWindowsClick, OtherWindowsTick };
    for (const Shower shower : {Shower::MainWindowsClick, Shower::OtherWindowsTick}) {
        SCOPED_TRACE(shower == Shower::MainWindowsClick ? "click" : "tick");
        Win32Backend backend{kTestWords};
        RecordingEvents mainEvents;
        RecordingEvents otherEvents;
        const auto mainWindow = Build(backend, kMainLayout, mainEvents);
        const auto otherWindow = Build(backend, kOtherLayout, otherEvents);
        bool shown = false;
        const auto showOnce = [&] {
            if (!shown) {
                shown = true;
                backend.ShowMessage(u"Please enter your name.");
            }
        };
        const bool byClick = shower == Shower::MainWindowsClick;
        (byClick ? mainEvents : otherEvents).then = [&](const std::string& event) {
            if (event == (byClick ? "click:cmdOK" : "tick:Timer1")) {
                showOnce();
            }
        };
        // The window that does not show the box is the active one.
        if (byClick) {
            mainWindow->Show();
            otherWindow->Show();
        } else {
            otherWindow->Show();
            mainWindow->Show();
        }
        ownerProbe = OwnerProbe{};
        ownerProbe.expectedOwner = byClick ? mainWindow->Handle() : otherWindow->Handle();
        ownerProbe.otherWindow = byClick ? otherWindow->Handle() : mainWindow->Handle();
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, ProbeOwner);
        if (byClick) {
            const HWND button = mainWindow->ControlHandle("cmdOK");
            SendMessageW(mainWindow->Handle(), WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        } else {
            PumpUntil([&] { return shown && !FindWindowW(L"#32770", L"Loomtest"); });
        }
        KillTimer(nullptr, timer);
        ASSERT_TRUE(ownerProbe.found);
        EXPECT_EQ(ownerProbe.owner, ownerProbe.expectedOwner);
        EXPECT_FALSE(ownerProbe.ownTaskbarButton);
        EXPECT_FALSE(ownerProbe.ownerEnabled);
        EXPECT_FALSE(ownerProbe.otherEnabled);
        EXPECT_TRUE(ownerProbe.aboveOwner);
        EXPECT_TRUE(IsWindowEnabled(mainWindow->Handle()));
        EXPECT_TRUE(IsWindowEnabled(otherWindow->Handle()));
    }
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing
