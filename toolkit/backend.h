#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/layout.h"

namespace keyloom::toolkit {

// What a native window reports to the shared code, on the user-interface thread. A handler
// may destroy the reporting window (a timer's tick unloads its own window): the backend must
// survive that.
class WindowEvents {
  public:
    virtual ~WindowEvents() = default;

    virtual void Clicked(std::string_view control) = 0;  // a button was pressed
    virtual void Ticked(std::string_view timer) = 0;
    // The user asked to close the window. It stays until the shared code destroys it.
    virtual void CloseBoxPressed() = 0;
    // The user asked to copy a label whose layout lets its caption be copied.
    virtual void CopyRequested(std::string_view control) = 0;
};

// A window on the screen, built from its layout. Destroying it closes it and destroys its
// controls and timers; no event of it arrives afterwards. Its keys are those of a Windows
// dialog: Tab and Shift+Tab move the focus in tab order; Space, Enter and the keypad's Enter
// press the focused button; Escape presses none, and in a text box Enter presses none either.
class NativeWindow {
  public:
    virtual ~NativeWindow() = default;

    // Makes the window visible, the focus on its first control in tab order that takes it.
    virtual void Show() = 0;
    // Brings a visible window to the front.
    virtual void Raise() = 0;

    // The whole text of a text box, or a label's caption.
    virtual std::u16string Text(std::string_view control) const = 0;
    virtual void SetText(std::string_view control, std::u16string_view text) = 0;

    // Pops up the window's hidden menu, its top-left corner at (x, y) in twips of the client
    // area, and returns when the menu has closed: the chosen entry's name, or nothing.
    virtual std::optional<std::string> PopupMenu(Twips x, Twips y) = 0;
};

// The window toolkit the program runs on.
class Backend {
  public:
    virtual ~Backend() = default;

    // Builds the window and its controls from the layout, not yet visible; its timers start
    // counting now.
    virtual std::unique_ptr<NativeWindow> BuildWindow(const WindowLayout& layout,
                                                      WindowEvents& events) = 0;

    // A message box modal to the application: the text, an OK button only, no icon, and the
    // program's title as its caption. Returns when it has been closed.
    virtual void ShowMessage(std::u16string_view text) = 0;

    // Puts a secret on the clipboard, marked for clipboard histories not to keep. It is taken
    // off again after `keepFor`, and when the toolkit ends, if the clipboard still holds it.
    virtual void CopySecret(std::u16string_view text, std::chrono::milliseconds keepFor) = 0;

    // Runs the event loop until Quit. Returns the program's exit code.
    virtual int Run() = 0;

    // Ends the event loop at once; no further event is delivered.
    virtual void Quit() = 0;
};

}  // namespace keyloom::toolkit
