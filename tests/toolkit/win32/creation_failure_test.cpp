#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "toolkit/native_backend.h"
#include "win32_test_support.h"

namespace keyloom::toolkit::win32::testing {
namespace {

// The sentences the backend makes of the words it was given.
constexpr const wchar_t* kCannotCreate = L"Loomtest cannot open a window and has to close.";
constexpr const wchar_t* kUnexpected = L"Loomtest has met an error and has to close.";

// The window class whose windows the system will not make, or none.
const wchar_t* failingClass = nullptr;

HWND WINAPI CreateOrFail(DWORD extendedStyle, LPCWSTR className, LPCWSTR caption, DWORD style,
                         int x, int y, int width, int height, HWND parent, HMENU menu,
                         HINSTANCE instance, LPVOID parameter) {
    if (failingClass != nullptr && !IS_INTRESOURCE(className) &&
        _wcsicmp(className, failingClass) == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return CreateWindowExW(extendedStyle, className, caption, style, x, y, width, height, parent,
                           menu, instance, parameter);
}

ATOM WINAPI RefuseToRegister(const WNDCLASSEXW*) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
}

// What the thread timer finds of the box that reports the failure, before it closes it. Were
// no box to come, it ends the event loop, so that the test fails rather than hangs.
struct FailureProbe {
    Win32Backend* backend = nullptr;
    ULONGLONG giveUpAt = 0;
    bool found = false;
    std::wstring text;
    HWND foundWindow = nullptr;  // a window of the layout that failed, seen with the box
};
FailureProbe failureProbe;

void CALLBACK ProbeFailure(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND box = FindWindowW(L"#32770", L"Loomtest");
    if (box == nullptr) {
        if (GetTickCount64() > failureProbe.giveUpAt && failureProbe.backend != nullptr) {
            KillTimer(nullptr, timer);
            failureProbe.backend->Quit();
        }
        return;
    }
    KillTimer(nullptr, timer);
    failureProbe.found = true;
    failureProbe.text = WindowText(GetDlgItem(box, 0xFFFF));
    failureProbe.foundWindow = FindWindowW(L"KeyloomWindow", L"Failing");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

constexpr ControlLayout kStartControls[] = {
    {.name = "cmdOpen", .kind = ControlKind::Button, .width = 975, .height = 255, .text = "Open"},
    {.name = "Timer1", .kind = ControlKind::Timer, .interval = 50},
};
constexpr WindowLayout kStartLayout = {
    .name = "frmStart", .clientWidth = 2000, .clientHeight = 1000, .controls = kStartControls};

constexpr ControlLayout kFailingControls[] = {
    {.name = "Label1", .kind = ControlKind::Label, .width = 975, .height = 255, .text = "Name"},
    {.name = "txtInput1", .kind = ControlKind::TextBox, .top = 300, .width = 975, .height = 285},
};
constexpr WindowLayout kFailingLayout = {.name = "frmFailing",
                                         .caption = "Failing",
                                         .clientWidth = 2000,
                                         .clientHeight = 1000,
                                         .controls = kFailingControls};

enum class Trigger { None, Click, Tick };

struct Case {
    const char* what;
    const wchar_t* failingClass;
    Trigger trigger;  // the handler that makes the window, or none: before the event loop
};

constexpr Case kCases[] = {
    {"window before the event loop", L"KeyloomWindow", Trigger::None},
    {"window in a click", L"KeyloomWindow", Trigger::Click},
    {"window in a tick", L"KeyloomWindow", Trigger::Tick},
    {"control before the event loop", L"Edit", Trigger::None},
    {"control in a click", L"Edit", Trigger::Click},
    {"control in a tick", L"Edit", Trigger::Tick},
};

// A window or control that the system cannot make is reported in a message box, and the
// program ends with a failure, with nothing thrown through the system's frames.
TEST(CreationFailure, IsReportedAndEndsTheProgram) {
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.what);
        // A WM_QUIT left in the queue by what ran before would end the box at once; the end
        // below leaves one of its own, taken out for what runs after.
        PumpPending();
        WindowCalls calls;
        calls.CreateWindowExW = CreateOrFail;
        failingClass = nullptr;
        Win32Backend backend(kTestWords, calls);
        RecordingEvents startEvents;
        RecordingEvents failingEvents;
        std::unique_ptr<Win32Window> start;
        if (row.trigger != Trigger::None) {
            start = Build(backend, kStartLayout, startEvents);
            start->Show();
        }
        std::unique_ptr<Win32Window> failing;
        const auto open = [&] {
            if (!failing) {
                failingClass = row.failingClass;
                failing = Build(backend, kFailingLayout, failingEvents);
            }
        };
        startEvents.then = [&](const std::string& event) {
            if (event == (row.trigger == Trigger::Click ? "click:cmdOpen" : "tick:Timer1")) {
                open();
            }
        };
        failureProbe = FailureProbe{};
        failureProbe.backend = &backend;
        failureProbe.giveUpAt = GetTickCount64() + 10000;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, ProbeFailure);
        if (row.trigger == Trigger::None) {
            EXPECT_NO_THROW(open());
        } else if (row.trigger == Trigger::Click) {
            const HWND button = start->ControlHandle("cmdOpen");
            PostMessageW(start->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        }
        int status = 0;
        EXPECT_NO_THROW(status = backend.Run());
        KillTimer(nullptr, timer);
        PumpPending();
        failingClass = nullptr;
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(failureProbe.found);
        EXPECT_EQ(failureProbe.text.rfind(kCannotCreate, 0), 0u) << failureProbe.text;
        // The system's reason follows the program's words.
        EXPECT_GT(failureProbe.text.size(), std::wstring(kCannotCreate).size() + 2);
        EXPECT_EQ(failureProbe.foundWindow, nullptr);
        EXPECT_NE(failing, nullptr);
        if (failing == nullptr) {
            continue;
        }
        EXPECT_EQ(failing->Handle(), nullptr);
        EXPECT_EQ(failing->ControlHandle("txtInput1"), nullptr);
        // A window left without its window does nothing when the program goes on using it.
        failing->Show();
        failing->SetText("txtInput1", u"ignored");
        EXPECT_EQ(failing->Text("txtInput1"), u"");
        EXPECT_EQ(failing->PopupMenu(0, 0), std::nullopt);
    }
}

// A window class that the system will not register is reported as soon as the backend is made,
// as a window it cannot make, and the event loop then ends at once, with a failure.
TEST(CreationFailure, OfTheWindowClassIsReportedAndEndsTheProgram) {
    PumpPending();
    WindowCalls calls;
    calls.RegisterClassExW = RefuseToRegister;
    failureProbe = FailureProbe{};
    failureProbe.giveUpAt = GetTickCount64() + 10000;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ProbeFailure);
    std::optional<Win32Backend> backend;
    EXPECT_NO_THROW(backend.emplace(kTestWords, calls));
    failureProbe.backend = &*backend;
    int status = 0;
    EXPECT_NO_THROW(status = backend->Run());
    KillTimer(nullptr, timer);
    PumpPending();
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(failureProbe.found);
    EXPECT_EQ(failureProbe.text.rfind(kCannotCreate, 0), 0u) << failureProbe.text;
    EXPECT_GT(failureProbe.text.size(), std::wstring(kCannotCreate).size() + 2);
}

// Whatever a handler throws ends in the window procedure: the same report and end, with the
// system's words for a lack of memory.
TEST(HandlerException, EndsTheProgramInsteadOfLeavingTheWindowProcedure) {
    const struct {
        const char* what;
        void (*raise)();
        bool withReason;
    } cases[] = {
        {"no memory", [] { throw std::bad_alloc(); }, true},
        {"a fault of the program", [] { throw std::logic_error("no control"); }, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        PumpPending();
        Win32Backend backend{kTestWords};
        RecordingEvents events;
        const auto start = Build(backend, kStartLayout, events);
        start->Show();
        events.then = [&](const std::string& event) {
            if (event == "click:cmdOpen") {
                row.raise();
            }
        };
        failureProbe = FailureProbe{};
        failureProbe.backend = &backend;
        failureProbe.giveUpAt = GetTickCount64() + 10000;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, ProbeFailure);
        SendMessageW(start->ControlHandle("cmdOpen"), BM_CLICK, 0, 0);
        int status = 0;
        EXPECT_NO_THROW(status = backend.Run());
        KillTimer(nullptr, timer);
        PumpPending();
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(failureProbe.found);
        EXPECT_EQ(failureProbe.text.rfind(kUnexpected, 0), 0u) << failureProbe.text;
        EXPECT_EQ(failureProbe.text.size() > std::wstring(kUnexpected).size(), row.withReason)
            << failureProbe.text;
    }
}

// What escapes the program outside every window's handler is told in the same box, with no
// window left to own it.
TEST(NativeFailure, IsTheBoxOfAFailureInAHandler) {
    const struct {
        const char* what;
        Failure failure;
        bool withReason;
    } cases[] = {
        {"no memory", Failure::OutOfMemory, true},
        {"another failure", Failure::Other, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        PumpPending();
        failureProbe = FailureProbe{};
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, ProbeFailure);
        ShowNativeFailure(kTestWords, row.failure);
        KillTimer(nullptr, timer);
        EXPECT_TRUE(failureProbe.found);
        EXPECT_EQ(failureProbe.text.rfind(kUnexpected, 0), 0u) << failureProbe.text;
        EXPECT_EQ(failureProbe.text.size() > std::wstring(kUnexpected).size(), row.withReason)
            << failureProbe.text;
    }
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing
