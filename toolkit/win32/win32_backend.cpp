#include "toolkit/win32/win32_backend.h"

#include <commctrl.h>

#include <vector>

#include "toolkit/win32/failure_text.h"
#include "toolkit/win32/wide_text.h"

namespace keyloom::toolkit::win32 {
namespace {

constexpr const wchar_t* kWindowClass = L"KeyloomWindow";

// Registered by the first backend of the process and never unregistered: the class lives as long
// as the program's windows. A later backend finds it and takes its atom; 0 where neither works.
ATOM RegisterWindowClass(const WindowCalls& calls) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Win32Window::Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    const ATOM atom = calls.RegisterClassExW(&windowClass);
    if (atom != 0 || GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        return atom;
    }
    return static_cast<ATOM>(GetClassInfoExW(windowClass.hInstance, kWindowClass, &windowClass));
}

// Ctrl+C, but not where the focus is in a text box, which copies its own selection.
bool IsCopyKeys(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != 'C' ||
        (GetKeyState(VK_CONTROL) & 0x8000) == 0 || (GetKeyState(VK_MENU) & 0x8000) != 0) {
        return false;
    }
    wchar_t className[16] = {};
    GetClassNameW(message.hwnd, className, 16);
    return _wcsicmp(className, L"Edit") != 0;
}

// The windows a message box disables besides its owner, to be modal to the whole program.
struct OtherWindows {
    HWND owner;
    std::vector<HWND> disabled;
};

BOOL CALLBACK DisableOther(HWND window, LPARAM parameter) {
    auto& others = *reinterpret_cast<OtherWindows*>(parameter);
    if (window != others.owner && IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        others.disabled.push_back(window);
    }
    return TRUE;
}

}  // namespace

Win32Backend::Win32Backend(const ProgramWords& words, WindowCalls calls)
    : calls_(calls),
      words_(words),
      context_{kWindowClass,
               quit_,
               icons_,
               calls_,
               words_,
               handling_,
               [this](const std::wstring& what, DWORD error) { Fail(what, error); }} {
    atom_ = RegisterWindowClass(calls_);
    if (atom_ == 0) {
        Fail(words_.cannotOpenWindow, GetLastError());
    }
}

std::unique_ptr<NativeWindow> Win32Backend::BuildWindow(const WindowLayout& layout,
                                                        WindowEvents& events) {
    return std::make_unique<Win32Window>(layout, events, context_);
}

void Win32Backend::ShowMessage(std::u16string_view text) {
    if (!quit_) {
        ShowBox(ToWide(text), MB_OK);
    }
}

// Owned by the window whose handler shows it, else by the active one: an owned box stays above
// its owner and has no taskbar button of its own. The owner alone is what MessageBoxW disables,
// so the program's other windows are disabled here, as MB_TASKMODAL does for a box without one.
void Win32Backend::ShowBox(const std::wstring& text, UINT type) {
    const HWND active = GetActiveWindow();
    const HWND owner = handling_ != nullptr && IsWindow(handling_) ? handling_ : active;
    OtherWindows others{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableOther, reinterpret_cast<LPARAM>(&others));
    ++loops_;
    MessageBoxW(owner, text.c_str(), words_.caption.c_str(),
                type | (owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL) | MB_SETFOREGROUND);
    --loops_;
    for (const HWND window : others.disabled) {
        if (IsWindow(window)) {
            EnableWindow(window, TRUE);
        }
    }
    if (active != nullptr && IsWindow(active) && !quit_) {
        SetActiveWindow(active);
    }
}

// As Windows programs do: a message box where one can still be shown, then the end. No event
// reaches the program's handlers from the moment of the failure, so that none tries again.
void Win32Backend::Fail(const std::wstring& what, DWORD error) {
    if (quit_) {
        return;
    }
    quit_ = true;
    failed_ = true;
    ShowBox(FailureText(what, error), MB_OK | MB_ICONERROR);
    if (loops_ > 0) {
        PostQuitMessage(0);
    }
}

// A copy that did not happen is told as Windows programs tell an action they cannot do: with
// the default beep, and nothing else changed.
void Win32Backend::CopySecret(std::u16string_view text, std::chrono::milliseconds keepFor) {
    if (!quit_ && !clipboard_.Copy(text, keepFor)) {
        calls_.MessageBeep(MB_OK);
    }
}

bool Win32Backend::Ours(HWND window) const {
    return static_cast<ATOM>(GetClassLongPtrW(window, GCW_ATOM)) == atom_;
}

int Win32Backend::Run() {
    // An event loop started after Quit would never end.
    if (quit_) {
        return failed_ ? 1 : 0;
    }
    ++loops_;
    MSG message;
    while (!quit_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1 || quit_) {
            break;
        }
        // Tab and Space move and press as in a dialog, and Enter presses the focused button as
        // Windows' dialogs do; in a text box Enter and Escape reach no button, since the windows
        // keep no default button and ignore IDOK and IDCANCEL.
        const HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (root != nullptr && Ours(root) && IsCopyKeys(message)) {
            SendMessageW(root, Win32Window::kCopyKeysPressed, 0, 0);
            continue;
        }
        if (root != nullptr && Ours(root) && IsDialogMessageW(root, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    --loops_;
    // Quit from a handler ends the loop before it takes the WM_QUIT posted for it, which would
    // otherwise end the thread's next loop at once, of this backend or of one made after it.
    if (loops_ == 0) {
        PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    return failed_ ? 1 : 0;
}

void Win32Backend::Quit() {
    quit_ = true;
    // WM_QUIT ends a message box's or a menu's loop too, which post it again for the loop
    // around them. Outside every loop it would instead end the next one before it began.
    if (loops_ > 0) {
        PostQuitMessage(0);
    }
}

}  // namespace keyloom::toolkit::win32
