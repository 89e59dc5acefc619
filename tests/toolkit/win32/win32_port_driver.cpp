#include "contract/window_port_contract.h"
#include "text/conversions.h"
#include "toolkit/win32/wide_text.h"
#include "win32_test_support.h"

namespace keyloom::toolkit::contract {
namespace {

constexpr const wchar_t* kWindowClass = L"KeyloomWindow";

class Win32Driver final : public LivePortDriver {
  public:
    // Every message box that comes up is counted and closed, from a thread timer: one fires in
    // the message box's own loop too.
    Win32Driver() {
        current_ = this;
        watch_ = SetTimer(nullptr, 0, 50, CloseMessageBox);
        menuWatch_ = SetTimer(nullptr, 0, 50, AnswerMenu);
    }
    ~Win32Driver() override {
        KillTimer(nullptr, watch_);
        KillTimer(nullptr, menuWatch_);
        ReleaseModifiers();
        current_ = nullptr;
    }
    Win32Driver(const Win32Driver&) = delete;
    Win32Driver& operator=(const Win32Driver&) = delete;

    Backend& TheBackend() override { return backend_; }

    void Press(NativeWindow& window, const WindowLayout&, std::string_view button) override {
        const HWND found = static_cast<win32::Win32Window&>(window).ControlHandle(button);
        ASSERT_NE(found, nullptr);
        SendMessageW(found, BM_CLICK, 0, 0);
        win32::testing::PumpPending();
    }

    void PressCloseBox(NativeWindow& window, const WindowLayout&) override {
        SendMessageW(static_cast<win32::Win32Window&>(window).Handle(), WM_CLOSE, 0, 0);
        win32::testing::PumpPending();
    }

    bool Shown(const WindowLayout& layout) override {
        const HWND found = Find(layout);
        return found != nullptr && IsWindowVisible(found);
    }

    // Its controls are child windows, destroyed with it.
    bool Gone(const WindowLayout& layout) override { return Find(layout) == nullptr; }

    int MessagesShown() override { return messagesShown_; }

    void AnswerNextMenu(const WindowLayout&, std::optional<int> entry) override {
        shown_.clear();
        answer_ = entry;
        answerPending_ = true;
    }

    std::optional<std::vector<std::u16string>> MenuShown() override { return shown_; }

    // Posted as the keyboard's messages would come; the state of Shift or Ctrl that goes with a
    // key lasts until the driver's next call, by when the loop has handled the key.
    void Type(Key key) override {
        ReleaseModifiers();
        const HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        switch (key) {
            case Key::Tab:
                PostMessageW(focus, WM_KEYDOWN, VK_TAB, 1);
                break;
            case Key::BackTab:
                HoldModifier(VK_SHIFT);
                PostMessageW(focus, WM_KEYDOWN, VK_TAB, 1);
                break;
            case Key::Space:
                PostMessageW(focus, WM_KEYDOWN, VK_SPACE, 1);
                PostMessageW(focus, WM_KEYUP, VK_SPACE, 1);
                break;
            case Key::Return:
                PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 1);
                break;
            case Key::Enter:  // the numeric keypad's, an extended key
                PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 1 | (1 << 24));
                break;
            case Key::Escape:
                PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 1);
                break;
            case Key::CopyKeys:
                HoldModifier(VK_CONTROL);
                PostMessageW(focus, WM_KEYDOWN, 'C', 1);
                break;
        }
    }

    std::string Focused(NativeWindow& window, const WindowLayout& layout) override {
        ReleaseModifiers();
        const HWND focus = GetFocus();
        for (const ControlLayout& control : layout.controls) {
            const HWND child = static_cast<win32::Win32Window&>(window).ControlHandle(control.name);
            if (focus != nullptr && child == focus) {
                return std::string(control.name);
            }
        }
        return {};
    }

    bool HandleEventsUntil(const std::function<bool()>& condition) override {
        return win32::testing::PumpUntil(condition);
    }

    void HandleEventsAWhile() override {
        Sleep(200);
        win32::testing::PumpPending();
    }

    // As Windows reports a right click to the window: at the point on the screen.
    void OpenContextMenu(NativeWindow& window, const WindowLayout&,
                         std::string_view control) override {
        const HWND found = static_cast<win32::Win32Window&>(window).ControlHandle(control);
        ASSERT_NE(found, nullptr);
        RECT place{};
        GetWindowRect(found, &place);
        const HWND handle = static_cast<win32::Win32Window&>(window).Handle();
        SendMessageW(handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(handle),
                     MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2));
        win32::testing::PumpPending();
    }

  private:
    static HWND Find(const WindowLayout& layout) {
        return FindWindowW(kWindowClass, win32::ToWide(text::Utf16(layout.caption)).c_str());
    }

    void HoldModifier(BYTE key) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[key] = 0x80;
        SetKeyboardState(keys);
        held_ = key;
    }

    void ReleaseModifiers() {
        if (held_ == 0) {
            return;
        }
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[held_] = 0;
        SetKeyboardState(keys);
        held_ = 0;
    }

    // A timer procedure has the convention of a Win32 callback, which a lambda does not have on
    // 32-bit Windows.
    static void CALLBACK CloseMessageBox(HWND, UINT, UINT_PTR, DWORD) {
        const HWND box = FindWindowW(L"#32770", L"Loomtest");
        if (box == nullptr || current_ == nullptr || box == current_->lastBox_) {
            return;
        }
        current_->lastBox_ = box;
        ++current_->messagesShown_;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }

    // A menu's loop runs inside the call that opens it; a thread timer fires in that loop too.
    // The keyboard chooses: each Down passes over the separators to the next entry.
    static void CALLBACK AnswerMenu(HWND, UINT, UINT_PTR, DWORD) {
        const HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu == nullptr || !IsWindowVisible(menu) || current_ == nullptr ||
            !current_->answerPending_) {
            return;
        }
        current_->answerPending_ = false;
        const auto handle = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
        int downs = 0;
        int entries = 0;
        int choosable = 0;
        for (int item = 0; item < GetMenuItemCount(handle); ++item) {
            const UINT state = GetMenuState(handle, static_cast<UINT>(item), MF_BYPOSITION);
            if ((state & MF_SEPARATOR) != 0) {
                current_->shown_.push_back(u"-");
                continue;
            }
            wchar_t caption[64] = {};
            GetMenuStringW(handle, static_cast<UINT>(item), caption, 64, MF_BYPOSITION);
            const bool enabled = (state & MF_GRAYED) == 0;
            current_->shown_.push_back(win32::ToU16(caption) + (enabled ? u"" : u" (off)"));
            ++entries;
            if (enabled && current_->answer_ == choosable++) {
                downs = entries;
            }
        }
        if (downs == 0) {
            PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
            return;
        }
        for (int down = 0; down < downs; ++down) {
            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        }
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    }

    static inline Win32Driver* current_ = nullptr;

    win32::Win32Backend backend_{win32::testing::kTestWords};
    UINT_PTR watch_ = 0;
    UINT_PTR menuWatch_ = 0;
    std::optional<int> answer_;
    bool answerPending_ = false;
    std::vector<std::u16string> shown_;
    int messagesShown_ = 0;
    HWND lastBox_ = nullptr;
    BYTE held_ = 0;
};

std::unique_ptr<Win32Driver> MakeDriver() {
    return std::make_unique<Win32Driver>();
}

INSTANTIATE_TEST_SUITE_P(Win32, WindowPortContract,
                         ::testing::Values(DriverFactory<PortDriver>{"Win32", MakeDriver}));
INSTANTIATE_TEST_SUITE_P(Win32, LiveWindowPortContract,
                         ::testing::Values(DriverFactory<LivePortDriver>{"Win32", MakeDriver}));

}  // namespace
}  // namespace keyloom::toolkit::contract
