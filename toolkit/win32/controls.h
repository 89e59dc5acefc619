#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "toolkit/layout.h"
#include "toolkit/win32/gdi_objects.h"
#include "toolkit/win32/window_calls.h"

namespace keyloom::toolkit::win32 {

COLORREF ToColorRef(Colour colour);

// The font of a control, scaled for the window's dots per inch.
OwnedFont CreateControlFont(const Font& font, int dotsPerInch);

// Whether a control of the kind is a child window, rather than drawn by its window (shapes) or
// without an area (timers).
bool IsChildWindow(ControlKind kind);

// A child window for the control at its place in pixels, or nullptr for the kinds that are no
// child window, and when the system could not make it (GetLastError tells why).
HWND CreateControl(const ControlLayout& layout, HWND parent, int id, const RECT& place,
                   const WindowCalls& calls);

// What the user sees of the text: a report's line ends are the edit control's own "\r\n".
std::wstring ControlTextForWindow(const ControlLayout& layout, std::u16string_view text);

}  // namespace keyloom::toolkit::win32
