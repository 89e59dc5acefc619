#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/backend.h"
#include "toolkit/layout.h"
#include "toolkit/win32/win32_backend.h"
#include "toolkit/win32/win32_window.h"

namespace keyloom::toolkit::win32::testing {

// Every event a window reports, in order, as "click:NAME", "tick:NAME" or "close".
class RecordingEvents : public WindowEvents {
  public:
    void Clicked(std::string_view control) override { Record("click:" + std::string(control)); }
    void Ticked(std::string_view timer) override { Record("tick:" + std::string(timer)); }
    void CloseBoxPressed() override { Record("close"); }
    void CopyRequested(std::string_view control) override {
        Record("copy:" + std::string(control));
    }

    std::vector<std::string> events;
    // Runs after each event is recorded, so that a test can act inside a handler.
    std::function<void(const std::string&)> then;

  private:
    void Record(std::string event) {
        events.push_back(event);
        if (then) {
            then(event);
        }
    }
};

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
