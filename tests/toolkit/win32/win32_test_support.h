#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/recording_events.h"
#include "tests/support/test_words.h"
#include "toolkit/backend.h"
#include "toolkit/layout.h"
#include "toolkit/win32/win32_backend.h"
#include "toolkit/win32/win32_window.h"

namespace keyloom::toolkit::win32::testing {

using keyloom::testing::kTestWords;

// What the windows report, as every backend's tests record it.
using RecordingEvents = keyloom::testing::RecordingEvents;

std::unique_ptr<Win32Window> Build(Win32Backend& backend, const WindowLayout& layout,
                                   WindowEvents& events);

// Handles this thread's messages until `done` holds or a generous deadline has passed; says
// whether it held. The deadline only keeps a broken build from hanging, it measures nothing.
bool PumpUntil(const std::function<bool()>& done);

// Handles the messages already waiting.
void PumpPending();

RECT ClientRectOnScreen(HWND window);
RECT RectInParent(HWND child);
RECT PixelRect(const ControlLayout& control, HWND window);
int DotsPerInch(HWND window);

std::wstring WindowText(HWND window);

}  // namespace keyloom::toolkit::win32::testing
