#include "toolkit/win32/controls.h"

#include <commctrl.h>

#include "text/conversions.h"
#include "toolkit/layout_rules.h"
#include "toolkit/readable_colours.h"
#include "toolkit/win32/dpi_choices.h"
#include "toolkit/win32/wide_text.h"

namespace keyloom::toolkit::win32 {
namespace {

DWORD LabelStyle(const ControlLayout& layout) {
    // Ampersands show as written: labels are never access keys here.
    DWORD style = SS_NOPREFIX;
    switch (layout.alignment) {
        case Alignment::Right:
            style |= SS_RIGHT;
            break;
        case Alignment::Centre:
            style |= SS_CENTER;
            break;
        case Alignment::Left:
            style |= layout.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
            break;
    }
    if (layout.border) {
        style |= WS_BORDER;
    }
    return style;
}

DWORD EditAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return ES_RIGHT;
        case Alignment::Centre:
            return ES_CENTER;
        case Alignment::Left:
            break;
    }
    return ES_LEFT;
}

// Ctrl+A selects the whole text in every edit; Tab leaves the report box for the next control
// instead of being swallowed by it, as in a dialog's multi-line edit.
LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
    switch (message) {
        case WM_GETDLGCODE:
            return DefSubclassProc(edit, message, wParam, lParam) &
                   ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB);
        case WM_KEYDOWN:
            if (wParam == 'A' && GetKeyState(VK_CONTROL) < 0) {
                SendMessageW(edit, EM_SETSEL, 0, -1);
                return 0;
            }
            break;
        case WM_CHAR:
            // The control character Ctrl+A types would only beep.
            if (wParam == 1) {
                return 0;
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(edit, EditProc, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

struct ChildWindow {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

ChildWindow Describe(const ControlLayout& layout) {
    switch (layout.kind) {
        case ControlKind::Label:
            return {L"STATIC", LabelStyle(layout), 0};
        case ControlKind::TextBox:
            return {L"EDIT", ES_AUTOHSCROLL | EditAlignment(layout.alignment) | WS_TABSTOP,
                    WS_EX_CLIENTEDGE};
        case ControlKind::ReportBox:
            // No ES_AUTOHSCROLL: long lines wrap at the box's width.
            return {L"EDIT", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
                    WS_EX_CLIENTEDGE};
        case ControlKind::Button:
            // Never BS_DEFPUSHBUTTON: Enter presses no button.
            return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
        case ControlKind::Image:
            return {L"STATIC", SS_OWNERDRAW, 0};
        case ControlKind::Shape:
        case ControlKind::Timer:
            break;
    }
    return {nullptr, 0, 0};
}

}  // namespace

COLORREF ToColorRef(Colour colour) {
    if (IsSystemColour(colour)) {
        return GetSysColor(static_cast<int>(SystemColourIndex(colour)));
    }
    // Both are &H00BBGGRR&.
    return static_cast<COLORREF>(colour & 0x00FFFFFF);
}

OwnedFont CreateControlFont(const Font& layoutFont, int dotsPerInch) {
    const Font font = ShownFont(layoutFont);
    const std::wstring face(ControlFontFace(ToWide(font.face), dotsPerInch));
    // A negative height asks for the character height, which is what a point size measures.
    const int height = -static_cast<int>(font.points * dotsPerInch / 72.0 + 0.5);
    return OwnedFont(CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                 FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str()));
}

std::wstring ControlTextForWindow(const ControlLayout& layout, std::u16string_view text) {
    std::wstring wide = ToWide(text);
    if (layout.kind != ControlKind::ReportBox) {
        return wide;
    }
    std::wstring result;
    result.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] == L'\n' && (i == 0 || wide[i - 1] != L'\r')) {
            result += L'\r';
        }
        result += wide[i];
    }
    return result;
}

bool IsChildWindow(ControlKind kind) {
    return Describe(ControlLayout{.kind = kind}).className != nullptr;
}

HWND CreateControl(const ControlLayout& layout, HWND parent, int id, const RECT& place,
                   const WindowCalls& calls) {
    const ChildWindow child = Describe(layout);
    if (child.className == nullptr) {
        return nullptr;
    }
    const std::wstring text = ControlTextForWindow(layout, text::Utf16(layout.text));
    HWND window = calls.CreateWindowExW(
        child.extendedStyle, child.className,
        layout.kind == ControlKind::Image ? L"" : text.c_str(), WS_CHILD | WS_VISIBLE | child.style,
        place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        return nullptr;
    }
    if (layout.kind == ControlKind::TextBox || layout.kind == ControlKind::ReportBox) {
        // The default limit of 32767 characters would cut a long report short.
        SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
        SetWindowSubclass(window, EditProc, 0, 0);
    }
    return window;
}

}  // namespace keyloom::toolkit::win32
