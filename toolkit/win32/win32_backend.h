#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "toolkit/backend.h"
#include "toolkit/program_words.h"
#include "toolkit/win32/failure_text.h"
#include "toolkit/win32/icons.h"
#include "toolkit/win32/secret_clipboard.h"
#include "toolkit/win32/win32_window.h"
#include "toolkit/win32/window_calls.h"

namespace keyloom::toolkit::win32 {

// The toolkit on the plain Windows API, on the thread that makes it: its windows, message
// boxes and event loop all belong to that thread. Closing the last window does not end the
// event loop: only Quit does, or a window that cannot be made, which is reported in a message
// box and makes Run return 1. The backend outlives its windows.
class Win32Backend final : public Backend {
  public:
    explicit Win32Backend(const ProgramWords& words, WindowCalls calls = {});
    ~Win32Backend() override = default;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    std::unique_ptr<NativeWindow> BuildWindow(const WindowLayout& layout,
                                              WindowEvents& events) override;
    void ShowMessage(std::u16string_view text) override;
    void CopySecret(std::u16string_view text, std::chrono::milliseconds keepFor) override;
    int Run() override;
    void Quit() override;

  private:
    bool Ours(HWND window) const;
    void ShowBox(const std::wstring& text, UINT type);
    void Fail(const std::wstring& what, DWORD error);

    ATOM atom_ = 0;  // of the window class
    bool quit_ = false;
    bool failed_ = false;
    int loops_ = 0;  // the event loops running: Run's and the message boxes'
    HWND handling_ = nullptr;
    IconCache icons_;
    WindowCalls calls_;
    BoxWords words_;
    WindowContext context_;
    SecretClipboard clipboard_;
};

}  // namespace keyloom::toolkit::win32
