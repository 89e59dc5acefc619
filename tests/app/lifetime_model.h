#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace keyloom::lifetime {

// A reference model of which of the program's windows are open and when the program ends,
// written from the rules of the windows' lifetime alone, for comparing the program with.

enum class Window { Splash, Main, About, Help, SystemInfo };

inline constexpr std::array kWindows = {Window::Splash, Window::Main, Window::About, Window::Help,
                                        Window::SystemInfo};

// The window class's name in the program.
std::string_view FormName(Window window);

// What can happen to the program: the splash's timer and what the user does.
enum class Action {
    SplashTick,
    SplashClosed,  // closed by other means than its tick, since it has no close box
    TypeName,
    BlankName,  // spaces only, which counts as no name
    TypeNumber,
    ClearNumber,
    MainOK,
    MenuAbout,
    MenuHelp,
    MenuExit,
    MenuNoChoice,  // the menu closed without a choice
    MainCloseBox,
    AboutOK,
    AboutCloseBox,
    AboutSystemInfo,
    HelpOK,
    HelpCloseBox,
    SystemInfoCloseBox,  // the System Information window has no button to close it
    MessageOK,
};

inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::MessageOK) + 1;

std::string_view ActionName(Action action);

// What the typing actions put into the main window's text boxes; empty for any other action.
std::u16string_view TypedText(Action action);

class Model {
  public:
    // The program just started: the splash shown, nothing else made.
    Model();

    // Whether the action can happen now. While a message box is up it is modal to the whole
    // program, so closing it is the only thing the user can do; the splash's timer, the only
    // thing not done by the user, is gone before a message box can come up. Nothing happens
    // once the program has ended.
    bool Enabled(Action action) const;
    // Applies an enabled action.
    void Apply(Action action);

    bool Open(Window window) const { return open_[Index(window)]; }
    std::size_t OpenCount() const;
    // How often the window has been built from its layout; its one object exists from the first.
    int Loads(Window window) const { return loads_[Index(window)]; }
    bool Ended() const { return ended_; }

    // The text of the message box that is up, if one is.
    std::optional<std::u16string_view> MessageUp() const { return messageUp_; }
    int Messages() const { return messages_; }
    std::u16string_view LastMessage() const { return lastMessage_; }

    std::u16string_view Name() const { return name_; }
    std::u16string_view Number() const { return number_; }
    // How many passwords have been shown; each replaces the one before.
    int Passwords() const { return passwords_; }
    int MenuPopups() const { return menuPopups_; }

  private:
    static std::size_t Index(Window window) { return static_cast<std::size_t>(window); }

    void Show(Window window);
    void Unload(Window window);
    void End();
    void PressOK();

    std::array<bool, kWindows.size()> open_{};
    std::array<int, kWindows.size()> loads_{};
    bool ended_ = false;
    std::optional<std::u16string_view> messageUp_;
    int messages_ = 0;
    std::u16string_view lastMessage_;
    std::u16string_view name_;
    std::u16string_view number_;
    int passwords_ = 0;
    int menuPopups_ = 0;
};

}  // namespace keyloom::lifetime
