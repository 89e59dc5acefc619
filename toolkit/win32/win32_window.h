#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/event_delivery.h"
#include "toolkit/layout.h"
#include "toolkit/readable_colours.h"
#include "toolkit/win32/failure_text.h"
#include "toolkit/win32/gdi_objects.h"
#include "toolkit/win32/icons.h"
#include "toolkit/win32/window_calls.h"

namespace keyloom::toolkit::win32 {

// What every window shares with the backend that built it, which outlives it.
struct WindowContext {
    const wchar_t* className;
    const bool& quit;
    IconCache& icons;
    const WindowCalls& calls;
    const BoxWords& words;
    // The window whose message is being handled (the inner one, when handling one message
    // leads to another's): the owner of the message boxes its handlers show.
    HWND& handling;
    // Tells the user what went wrong, with the system's text for the error where there is one
    // (ERROR_SUCCESS where no system call failed), and ends the program.
    std::function<void(const std::wstring& what, DWORD error)> fail;
};

// A top-level window and its child controls built from its layout, which must outlive it.
// Destroyed inside one of its own events, it goes at once: Windows allows a window to be
// destroyed from its own procedure, and nothing of it is touched after the event returns.
// When the system cannot make the window or one of its controls, the program is ended through
// the context, and the object stays without a window, doing nothing.
class Win32Window final : public NativeWindow {
  public:
    Win32Window(const WindowLayout& layout, WindowEvents& events, const WindowContext& context);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void Show() override;
    void Raise() override;
    std::u16string Text(std::string_view control) const override;
    void SetText(std::string_view control, std::u16string_view text) override;
    std::optional<std::string> PopupMenu(Twips x, Twips y) override;

    HWND Handle() const { return window_; }
    // The child window of a control, or nullptr for a shape, a timer or an unknown name.
    HWND ControlHandle(std::string_view name) const;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Sent by the event loop when the copy keys are pressed in the window outside a text box.
    static constexpr UINT kCopyKeysPressed = WM_APP + 1;

  private:
    struct Control {
        const ControlLayout* layout;
        HWND window;  // nullptr for the shapes this window paints
        OwnedFont font;
        OwnedBrush background;  // none: transparent labels, the system's default elsewhere
    };

    // Dispatches each message to its handler below; the rest go to DefWindowProcW.
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    // An event handler may destroy this window: a handler returns straight after delivering.
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam);
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnCopyKeysPressed();
    LRESULT OnClose();
    LRESULT OnEraseBackground(HDC dc);
    LRESULT OnPaint();
    LRESULT OnControlColour(UINT message, HDC dc, HWND child);
    LRESULT OnDrawItem(const DRAWITEMSTRUCT& item);
    LRESULT OnColoursChanged(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    // The one way the window's events reach the shared code.
    void Deliver(const WindowEvent& event);

    // False, with the system's error, when a control could not be made.
    bool BuildControls(DWORD& error);
    void Abandon();
    void PlaceLabelsBeforeTheirBoxes();
    void ListReadableControls();
    const Control* FirstCopyableLabel() const;
    const Control* CopyableLabelAt(POINT screenPoint) const;
    void OfferCopy(const Control& label, POINT screenPoint);
    void ApplyColours();
    void StartTimers();
    void Place();
    // The title bar's and the task switcher's icons, of the images for the window's dpi.
    void SetIcons();
    void Rescale(int dotsPerInch, const RECT& suggested);
    void FitClientArea();
    RECT Pixels(const ControlLayout& layout) const;
    int Pixels(Twips twips) const { return TwipsToPixels(twips, dotsPerInch_); }
    const Control* Find(std::string_view name) const;
    const Control* Find(HWND child) const;

    const WindowLayout& layout_;
    WindowEvents& events_;
    const WindowContext& context_;
    HWND window_ = nullptr;
    int dotsPerInch_ = 96;
    SystemColours colours_;
    OwnedBrush background_;
    std::vector<Control> controls_;
    std::vector<const ControlLayout*> timers_;  // a timer's id is its index plus one
    // What a screen reader finds in the client area: the controls but the decorations, in
    // the order of the child windows.
    std::vector<HWND> readable_;
    HWND firstFocus_ = nullptr;
    HWND lastFocus_ = nullptr;
    bool shown_ = false;
    bool menuOpen_ = false;
    // Outlives the object, so that a menu can tell whether its window was destroyed under it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace keyloom::toolkit::win32
