#include "toolkit/win32/win32_window.h"

#include <algorithm>
#include <utility>

#include "toolkit/layout_rules.h"
#include "toolkit/win32/accessibility.h"
#include "toolkit/win32/controls.h"
#include "toolkit/win32/dpi_choices.h"
#include "toolkit/win32/system_colours.h"
#include "toolkit/win32/wide_text.h"

namespace keyloom::toolkit::win32 {
namespace {

// Clear of IDOK and IDCANCEL, which IsDialogMessageW sends for Enter and Escape.
constexpr int kFirstControlId = 100;

struct Styles {
    DWORD style;
    DWORD extended;
};

Styles WindowStyles(const WindowLayout& layout) {
    if (layout.frame == Frame::BorderOnly) {
        return {WS_POPUP | WS_BORDER,
                static_cast<DWORD>(layout.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW)};
    }
    // WS_SYSMENU on a tool window gives the close box and nothing else.
    return {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS,
            static_cast<DWORD>(WS_EX_TOOLWINDOW | (layout.showInTaskbar ? WS_EX_APPWINDOW : 0))};
}

// The dpi-aware calls exist from Windows 10 1607 on; older systems scale the whole program.
template <typename Function>
Function User32Function(const char* name) {
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    // Through void(*)(): the one function pointer type every compiler casts from silently.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

int WindowDotsPerInch(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow != nullptr) {
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) {
            return static_cast<int>(dpi);
        }
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

void AdjustForDpi(RECT& rect, const Styles& styles, int dpi) {
    using AdjustFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = User32Function<AdjustFunction>("AdjustWindowRectExForDpi");
    if (adjustForDpi != nullptr &&
        adjustForDpi(&rect, styles.style, FALSE, styles.extended, static_cast<UINT>(dpi))) {
        return;
    }
    AdjustWindowRectEx(&rect, styles.style, FALSE, styles.extended);
}

}  // namespace

Win32Window::Win32Window(const WindowLayout& layout, WindowEvents& events,
                         const WindowContext& context)
    : layout_(layout), events_(events), context_(context) {
    const Styles styles = WindowStyles(layout);
    const bool popup = layout.frame == Frame::BorderOnly;
    const int where = popup ? 0 : CW_USEDEFAULT;
    const std::wstring caption = ToWide(layout.caption);
    // The procedure knows the window from WM_NCCREATE on; a creation that fails after it
    // leaves no window.
    window_ = context.calls.CreateWindowExW(styles.extended, context.className, caption.c_str(),
                                            styles.style, where, where, where, where, nullptr,
                                            nullptr, GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) {
        context.fail(context.words.cannotOpenWindow, GetLastError());
        return;
    }
    dotsPerInch_ = WindowDotsPerInch(window_);
    SetIcons();
    if (DWORD error = ERROR_SUCCESS; !BuildControls(error)) {
        // Not shown with a part of its controls missing.
        Abandon();
        context.fail(context.words.cannotOpenWindow, error);
        return;
    }
    ApplyColours();
    Place();
    StartTimers();
}

void Win32Window::Abandon() {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    window_ = nullptr;
    for (Control& control : controls_) {
        control.window = nullptr;
    }
    firstFocus_ = nullptr;
}

Win32Window::~Win32Window() {
    *alive_ = false;
    if (window_ != nullptr) {
        // Whatever Windows still sends while it takes the window down finds no object.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            KillTimer(window_, i + 1);
        }
        if (menuOpen_) {
            EndMenu();
        }
        DestroyWindow(window_);
    }
    // The fonts and brushes go after the window, with the members.
}

RECT Win32Window::Pixels(const ControlLayout& layout) const {
    return {Pixels(layout.left), Pixels(layout.top), Pixels(layout.left + layout.width),
            Pixels(layout.top + layout.height)};
}

bool Win32Window::BuildControls(DWORD& error) {
    for (const auto& control : layout_.controls) {
        if (control.kind == ControlKind::Timer) {
            timers_.push_back(&control);
        }
    }
    // Windows tabs through child windows in the order they were made.
    const ControlLayout* const firstFocus = FirstFocus(layout_.controls);
    for (const ControlLayout* layout : InTabOrder(layout_.controls)) {
        const int id = kFirstControlId + static_cast<int>(controls_.size());
        Control control{
            layout, CreateControl(*layout, window_, id, Pixels(*layout), context_.calls), {}, {}};
        if (control.window == nullptr && IsChildWindow(layout->kind)) {
            error = GetLastError();
            return false;
        }
        if (control.window != nullptr) {
            control.font = CreateControlFont(layout->font, dotsPerInch_);
            SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(control.font.Get()),
                         FALSE);
            AnnotateForScreenReaders(control.window, *layout);
            if (layout == firstFocus) {
                firstFocus_ = control.window;
            }
        }
        controls_.push_back(std::move(control));
    }
    PlaceLabelsBeforeTheirBoxes();
    ListReadableControls();
    return true;
}

void Win32Window::ListReadableControls() {
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const Control* control = Find(child);
        if (control != nullptr && !control->layout->decorative) {
            readable_.push_back(child);
        }
    }
}

// Screen readers name an edit control by the static text just before it among the window's
// children, so a label that names a box goes there, whatever the tab order made of them.
void Win32Window::PlaceLabelsBeforeTheirBoxes() {
    for (const LabelLink& link : LabelLinks(layout_.controls)) {
        const Control* label = Find(link.label->name);
        const Control* box = Find(link.box->name);
        if (label->window == nullptr || box->window == nullptr) {
            continue;
        }
        const HWND above = GetWindow(box->window, GW_HWNDPREV);
        if (above != label->window) {
            SetWindowPos(label->window, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

const Win32Window::Control* Win32Window::FirstCopyableLabel() const {
    const ControlLayout* label = CopyKeysLabel(layout_.controls);
    return label != nullptr ? Find(label->name) : nullptr;
}

// A static control lets the mouse through to its window, so a right click on a label arrives
// here as a point.
const Win32Window::Control* Win32Window::CopyableLabelAt(POINT screenPoint) const {
    POINT client = screenPoint;
    ScreenToClient(window_, &client);
    for (const Control& control : controls_) {
        if (!MayBeCopied(*control.layout)) {
            continue;
        }
        const RECT place = Pixels(*control.layout);
        if (PtInRect(&place, client)) {
            return &control;
        }
    }
    return nullptr;
}

void Win32Window::OfferCopy(const Control& label, POINT screenPoint) {
    HMENU menu = CreatePopupMenu();
    // Nothing shown, nothing to copy.
    const UINT state = GetWindowTextLengthW(label.window) > 0 ? MF_ENABLED : MF_GRAYED;
    AppendMenuW(menu, MF_STRING | state, 1, L"Copy");
    const auto alive = alive_;
    const UINT chosen =
        static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                         screenPoint.x, screenPoint.y, 0, window_, nullptr));
    DestroyMenu(menu);
    if (*alive && chosen == 1) {
        Deliver({WindowEvent::Kind::CopyRequested, label.layout->name});
    }
}

// The brushes of the backgrounds in the system's present colours; the texts' colours are
// chosen as they are drawn.
void Win32Window::ApplyColours() {
    colours_ = ReadSystemColours();
    const auto brush = [this](Colour colour) {
        return OwnedBrush(CreateSolidBrush(ToColorRef(BackgroundShown(colour, colours_))));
    };
    background_ = brush(layout_.backColour);
    for (Control& control : controls_) {
        if (control.layout->backColour) {
            control.background = brush(*control.layout->backColour);
        }
    }
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32Window::StartTimers() {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (Ticks(*timers_[i])) {
            SetTimer(window_, i + 1, static_cast<UINT>(timers_[i]->interval), nullptr);
        }
    }
}

void Win32Window::Place() {
    const Styles styles = WindowStyles(layout_);
    RECT frame{0, 0, Pixels(layout_.clientWidth), Pixels(layout_.clientHeight)};
    AdjustForDpi(frame, styles, dotsPerInch_);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    switch (layout_.placement) {
        case Placement::SystemDefault:
            SetWindowPos(window_, nullptr, 0, 0, width, height, kFlags | SWP_NOMOVE);
            break;
        case Placement::CentreScreen: {
            MONITORINFO monitor{};
            monitor.cbSize = sizeof(monitor);
            GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
            const RECT& area = monitor.rcWork;
            SetWindowPos(window_, nullptr, area.left + (area.right - area.left - width) / 2,
                         area.top + (area.bottom - area.top - height) / 2, width, height, kFlags);
            break;
        }
        case Placement::Stored:
            // The stored corner is the client area's, so the frame goes around it.
            SetWindowPos(window_, nullptr, Pixels(layout_.left) + frame.left,
                         Pixels(layout_.top) + frame.top, width, height, kFlags);
            break;
    }
    FitClientArea();
    if (layout_.placement == Placement::Stored) {
        POINT corner{0, 0};
        ClientToScreen(window_, &corner);
        RECT outer;
        GetWindowRect(window_, &outer);
        SetWindowPos(window_, nullptr, outer.left + Pixels(layout_.left) - corner.x,
                     outer.top + Pixels(layout_.top) - corner.y, 0, 0, kFlags | SWP_NOSIZE);
    }
}

// The frame Windows draws can differ from the one it computes: a process that is not aware of
// the dpi keeps its frames at 96 dpi, and themes vary. The client area is what must be exact.
void Win32Window::FitClientArea() {
    RECT client;
    GetClientRect(window_, &client);
    const int wider = Pixels(layout_.clientWidth) - client.right;
    const int taller = Pixels(layout_.clientHeight) - client.bottom;
    if (wider == 0 && taller == 0) {
        return;
    }
    RECT outer;
    GetWindowRect(window_, &outer);
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + wider,
                 outer.bottom - outer.top + taller, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

// Moved to a screen of another dpi, the window keeps its size in twips rather than in pixels.
void Win32Window::SetIcons() {
    if (layout_.icon == nullptr) {
        return;
    }
    SendMessageW(window_, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(context_.icons.Get(layout_.icon, kLargeIconImageSize)));
    SendMessageW(window_, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(
                     context_.icons.Get(layout_.icon, SmallIconImageSize(dotsPerInch_))));
}

void Win32Window::Rescale(int dotsPerInch, const RECT& suggested) {
    if (dotsPerInch <= 0) {
        return;
    }
    dotsPerInch_ = dotsPerInch;
    SetIcons();
    for (Control& control : controls_) {
        if (control.window == nullptr) {
            continue;
        }
        const RECT place = Pixels(*control.layout);
        MoveWindow(control.window, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, FALSE);
        OwnedFont font = CreateControlFont(control.layout->font, dotsPerInch_);
        SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
        // The old font goes once the control has let go of it.
        control.font = std::move(font);
    }
    RECT frame{0, 0, Pixels(layout_.clientWidth), Pixels(layout_.clientHeight)};
    AdjustForDpi(frame, WindowStyles(layout_), dotsPerInch_);
    // Windows' suggestion keeps the window where the user is moving it; the size is exact here.
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    FitClientArea();
    InvalidateRect(window_, nullptr, TRUE);
}

void Win32Window::Show() {
    if (window_ == nullptr) {
        return;
    }
    if (!shown_) {
        shown_ = true;
        // Set before showing: the activation that comes with it moves the focus there.
        lastFocus_ = firstFocus_;
        ShowWindow(window_, SW_SHOW);
        if (firstFocus_ != nullptr) {
            SetFocus(firstFocus_);
        }
    }
    Raise();
}

void Win32Window::Raise() {
    if (window_ == nullptr) {
        return;
    }
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window_);
}

const Win32Window::Control* Win32Window::Find(std::string_view name) const {
    const auto found = std::ranges::find(
        controls_, name, [](const Control& control) { return control.layout->name; });
    return found == controls_.end() || found->window == nullptr ? nullptr : &*found;
}

const Win32Window::Control* Win32Window::Find(HWND child) const {
    if (child == nullptr) {
        return nullptr;
    }
    const auto found = std::ranges::find(controls_, child, &Control::window);
    return found == controls_.end() ? nullptr : &*found;
}

HWND Win32Window::ControlHandle(std::string_view name) const {
    const Control* found = Find(name);
    return found != nullptr ? found->window : nullptr;
}

std::u16string Win32Window::Text(std::string_view control) const {
    const Control* found = Find(control);
    if (found == nullptr || found->layout->kind == ControlKind::Image) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(found->window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(found->window, text.data(), static_cast<int>(text.size()))));
    return ToU16(text);
}

void Win32Window::SetText(std::string_view control, std::u16string_view text) {
    const Control* found = Find(control);
    if (found == nullptr || found->layout->kind == ControlKind::Image) {
        return;
    }
    SetWindowTextW(found->window, ControlTextForWindow(*found->layout, text).c_str());
    if (found->layout->kind == ControlKind::Label && !found->background) {
        // A transparent label draws over its old text unless what is behind it is drawn first.
        RECT place = Pixels(*found->layout);
        InvalidateRect(window_, &place, TRUE);
    }
}

std::optional<std::string> Win32Window::PopupMenu(Twips x, Twips y) {
    if (window_ == nullptr || !OffersAChoice(layout_.menu)) {
        return std::nullopt;
    }
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < layout_.menu.size(); ++i) {
        const MenuEntryLayout& entry = layout_.menu[i];
        if (IsSeparator(entry)) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        AppendMenuW(menu, MF_STRING, i + 1, ToWide(MenuEntryText(entry.caption)).c_str());
    }
    POINT corner{Pixels(x), Pixels(y)};
    ClientToScreen(window_, &corner);
    // The window may be destroyed while its menu is up, by a tick of its own timer: from then
    // on only what is held here may be touched.
    const auto alive = alive_;
    const HWND window = window_;
    menuOpen_ = true;
    // Without it the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(window);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN, corner.x,
                       corner.y, 0, window, nullptr));
    DestroyMenu(menu);
    if (!*alive) {
        return std::nullopt;
    }
    menuOpen_ = false;
    if (chosen == 0 || chosen > layout_.menu.size()) {
        return std::nullopt;
    }
    return DeliverChoice(std::string(layout_.menu[chosen - 1].name), context_.quit);
}

}  // namespace keyloom::toolkit::win32
