// How a window answers the system's messages: one handler for each message it takes.
#include <windowsx.h>

#include <new>

#include "toolkit/layout_rules.h"
#include "toolkit/win32/accessibility.h"
#include "toolkit/win32/controls.h"
#include "toolkit/win32/win32_window.h"

namespace keyloom::toolkit::win32 {

LRESULT CALLBACK Win32Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // A handler may destroy the window, never the backend's context.
    const WindowContext& context = self->context_;
    const HWND outer = context.handling;
    context.handling = window;
    LRESULT result = 0;
    // An exception cannot pass through the system's frames around a window procedure (the
    // 32-bit unwinder does not even try), so it ends here, as the end of the program.
    try {
        result = self->Handle(message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        context.fail(context.words.unexpectedError, ERROR_NOT_ENOUGH_MEMORY);
    } catch (...) {
        context.fail(context.words.unexpectedError, ERROR_SUCCESS);
    }
    context.handling = outer;
    return result;
}

LRESULT Win32Window::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            return OnCommand(wParam, lParam);
        case WM_TIMER:
            return OnTimer(wParam);
        case WM_CONTEXTMENU:
            return OnContextMenu(wParam, lParam);
        case kCopyKeysPressed:
            return OnCopyKeysPressed();
        case WM_CLOSE:
            return OnClose();
        case WM_ERASEBKGND:
            return OnEraseBackground(reinterpret_cast<HDC>(wParam));
        case WM_PAINT:
            return OnPaint();
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            return OnControlColour(message, reinterpret_cast<HDC>(wParam),
                                   reinterpret_cast<HWND>(lParam));
        case WM_DRAWITEM:
            return OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:
            return OnColoursChanged(message, wParam, lParam);
        case WM_GETOBJECT:
            return OnGetObject(wParam, lParam);
        case WM_DPICHANGED:
            return OnDpiChanged(wParam, lParam);
        case WM_ACTIVATE:
            return OnActivate(wParam, lParam);
        default:
            return Default(message, wParam, lParam);
    }
}

LRESULT Win32Window::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32Window::Deliver(const WindowEvent& event) {
    DeliverEvent(event, events_, context_.quit);
}

LRESULT Win32Window::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        const Control* control = Find(reinterpret_cast<HWND>(lParam));
        if (control != nullptr && control->layout->kind == ControlKind::Button) {
            Deliver({WindowEvent::Kind::Clicked, control->layout->name});
        }
    }
    return 0;
}

LRESULT Win32Window::OnTimer(WPARAM wParam) {
    if (wParam >= 1 && wParam <= timers_.size()) {
        Deliver({WindowEvent::Kind::Ticked, timers_[wParam - 1]->name});
    }
    return 0;
}

LRESULT Win32Window::OnContextMenu(WPARAM wParam, LPARAM lParam) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // (-1, -1): Shift+F10 or the menu key, for the label that may be copied.
    const bool fromKeys = point.x == -1 && point.y == -1;
    const Control* label = fromKeys ? FirstCopyableLabel() : CopyableLabelAt(point);
    if (label == nullptr) {
        return Default(WM_CONTEXTMENU, wParam, lParam);
    }
    if (fromKeys) {
        const RECT place = Pixels(*label->layout);
        point = {place.left, place.bottom};
        ClientToScreen(window_, &point);
    }
    OfferCopy(*label, point);
    return 0;
}

LRESULT Win32Window::OnCopyKeysPressed() {
    if (const Control* label = FirstCopyableLabel(); label != nullptr) {
        Deliver({WindowEvent::Kind::CopyRequested, label->layout->name});
    }
    return 0;
}

// The window stays until the shared code destroys it.
LRESULT Win32Window::OnClose() {
    Deliver({WindowEvent::Kind::CloseBoxPressed, {}});
    return 0;
}

LRESULT Win32Window::OnEraseBackground(HDC dc) {
    RECT client;
    GetClientRect(window_, &client);
    FillRect(dc, &client, background_.Get());
    return 1;
}

LRESULT Win32Window::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    for (const Control& control : controls_) {
        if (control.layout->kind != ControlKind::Shape) {
            continue;
        }
        const RECT place = Pixels(*control.layout);
        const OwnedPen pen(CreatePen(
            PS_SOLID, 1, ToColorRef(OutlineShown(*control.layout, layout_.backColour, colours_))));
        const ScopedSelection penSelected(dc, pen.Get());
        const ScopedSelection brushSelected(dc, control.background
                                                    ? static_cast<HGDIOBJ>(control.background.Get())
                                                    : GetStockObject(NULL_BRUSH));
        // RoundRect takes the corners' width and height, twice their radius.
        const int corner = static_cast<int>(
            2 * ShapeCornerRadius(place.right - place.left, place.bottom - place.top));
        RoundRect(dc, place.left, place.top, place.right, place.bottom, corner, corner);
    }
    EndPaint(window_, &paint);
    return 0;
}

LRESULT Win32Window::OnControlColour(UINT message, HDC dc, HWND child) {
    const Control* control = Find(child);
    if (control == nullptr) {
        return Default(message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
    }
    const ControlLayout& layout = *control->layout;
    SetTextColor(dc, ToColorRef(ControlTextShown(layout, layout_.backColour, colours_)));
    if (control->background) {
        SetBkColor(dc, ToColorRef(BackgroundShown(*layout.backColour, colours_)));
        return reinterpret_cast<LRESULT>(control->background.Get());
    }
    if (layout.kind == ControlKind::Label) {
        // What the window painted below, the shapes among it, shows through.
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    // Read-only edits would otherwise take the grey of a disabled one.
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

LRESULT Win32Window::OnDrawItem(const DRAWITEMSTRUCT& item) {
    const Control* control = Find(item.hwndItem);
    FillRect(item.hDC, &item.rcItem, background_.Get());
    if (control == nullptr) {
        return TRUE;
    }
    if (HICON icon = context_.icons.Get(control->layout->picture, kPictureImageSize)) {
        DrawIconEx(item.hDC, item.rcItem.left, item.rcItem.top, icon,
                   item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top, 0,
                   nullptr, DI_NORMAL);
    }
    return TRUE;
}

// A new theme, or high contrast switched on or off; the system's own handling goes on.
LRESULT Win32Window::OnColoursChanged(UINT message, WPARAM wParam, LPARAM lParam) {
    ApplyColours();
    return Default(message, wParam, lParam);
}

LRESULT Win32Window::OnGetObject(WPARAM wParam, LPARAM lParam) {
    if (AsksForClientArea(lParam)) {
        if (const LRESULT answer = ClientAreaObject(window_, wParam, readable_); answer != 0) {
            return answer;
        }
    }
    return Default(WM_GETOBJECT, wParam, lParam);
}

LRESULT Win32Window::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    Rescale(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    return 0;
}

// Coming back to the window puts the focus back where the user left it.
LRESULT Win32Window::OnActivate(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) {
            lastFocus_ = focus;
        }
    } else if (lastFocus_ != nullptr && IsWindow(lastFocus_)) {
        SetFocus(lastFocus_);
        return 0;
    }
    return Default(WM_ACTIVATE, wParam, lParam);
}

}  // namespace keyloom::toolkit::win32
