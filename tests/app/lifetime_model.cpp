#include "tests/app/lifetime_model.h"

#include <algorithm>

namespace keyloom::lifetime {
namespace {

constexpr std::u16string_view kName = u"Ada Lovelace";
constexpr std::u16string_view kBlankName = u"   ";
constexpr std::u16string_view kNumber = u"555-0100";

bool OnMainWindow(Action action) {
    switch (action) {
        case Action::TypeName:
        case Action::BlankName:
        case Action::TypeNumber:
        case Action::ClearNumber:
        case Action::MainOK:
        case Action::MenuAbout:
        case Action::MenuHelp:
        case Action::MenuExit:
        case Action::MenuNoChoice:
        case Action::MainCloseBox:
            return true;
        default:
            return false;
    }
}

// A name or number of nothing but spaces is missing.
bool Missing(std::u16string_view text) {
    return std::ranges::all_of(text, [](char16_t c) { return c == u' '; });
}

}  // namespace

std::string_view FormName(Window window) {
    switch (window) {
        case Window::Splash:
            return "frmSplash";
        case Window::Main:
            return "frmKeyloom";
        case Window::About:
            return "frmAbout";
        case Window::Help:
            return "frmHelp";
        case Window::SystemInfo:
            return "frmSystemInfo";
    }
    return "";
}

std::string_view ActionName(Action action) {
    switch (action) {
        case Action::SplashTick:
            return "splash: timer ticks";
        case Action::SplashClosed:
            return "splash: closed before its tick";
        case Action::TypeName:
            return "main: type a name";
        case Action::BlankName:
            return "main: blank the name";
        case Action::TypeNumber:
            return "main: type a telephone number";
        case Action::ClearNumber:
            return "main: clear the telephone number";
        case Action::MainOK:
            return "main: OK";
        case Action::MenuAbout:
            return "main: Menu > About";
        case Action::MenuHelp:
            return "main: Menu > Help";
        case Action::MenuExit:
            return "main: Menu > Exit";
        case Action::MenuNoChoice:
            return "main: Menu, closed without a choice";
        case Action::MainCloseBox:
            return "main: close box";
        case Action::AboutOK:
            return "About: OK";
        case Action::AboutCloseBox:
            return "About: close box";
        case Action::AboutSystemInfo:
            return "About: System Info";
        case Action::HelpOK:
            return "Help: OK";
        case Action::HelpCloseBox:
            return "Help: close box";
        case Action::SystemInfoCloseBox:
            return "System Information: close box";
        case Action::MessageOK:
            return "message box: OK";
    }
    return "";
}

std::u16string_view TypedText(Action action) {
    switch (action) {
        case Action::TypeName:
            return kName;
        case Action::BlankName:
            return kBlankName;
        case Action::TypeNumber:
            return kNumber;
        default:
            return {};
    }
}

Model::Model() {
    Show(Window::Splash);
}

std::size_t Model::OpenCount() const {
    return static_cast<std::size_t>(std::ranges::count(open_, true));
}

bool Model::Enabled(Action action) const {
    if (ended_) {
        return false;
    }
    if (messageUp_) {
        return action == Action::MessageOK;
    }
    if (OnMainWindow(action)) {
        return Open(Window::Main);
    }
    switch (action) {
        case Action::SplashTick:
        case Action::SplashClosed:
            return Open(Window::Splash);
        case Action::AboutOK:
        case Action::AboutCloseBox:
        case Action::AboutSystemInfo:
            return Open(Window::About);
        case Action::HelpOK:
        case Action::HelpCloseBox:
            return Open(Window::Help);
        case Action::SystemInfoCloseBox:
            return Open(Window::SystemInfo);
        default:
            return false;
    }
}

void Model::Apply(Action action) {
    switch (action) {
        case Action::SplashTick:
            // The main window first, so that the program never has no window open.
            Show(Window::Main);
            Unload(Window::Splash);
            break;
        case Action::SplashClosed:
            Unload(Window::Splash);
            break;
        case Action::TypeName:
        case Action::BlankName:
            name_ = TypedText(action);
            break;
        case Action::TypeNumber:
        case Action::ClearNumber:
            number_ = TypedText(action);
            break;
        case Action::MainOK:
            PressOK();
            break;
        case Action::MenuAbout:
            ++menuPopups_;
            Show(Window::About);
            break;
        case Action::MenuHelp:
            ++menuPopups_;
            Show(Window::Help);
            break;
        case Action::MenuExit:
            ++menuPopups_;
            End();
            break;
        case Action::MenuNoChoice:
            ++menuPopups_;
            break;
        case Action::MainCloseBox:
            Unload(Window::Main);
            break;
        case Action::AboutOK:
        case Action::AboutCloseBox:
            Unload(Window::About);
            break;
        case Action::AboutSystemInfo:
            Show(Window::SystemInfo);
            break;
        case Action::HelpOK:
        case Action::HelpCloseBox:
            Unload(Window::Help);
            break;
        case Action::SystemInfoCloseBox:
            Unload(Window::SystemInfo);
            break;
        case Action::MessageOK:
            messageUp_.reset();
            break;
    }
}

// A window that is open already is neither rebuilt nor duplicated.
void Model::Show(Window window) {
    if (!Open(window)) {
        open_[Index(window)] = true;
        ++loads_[Index(window)];
    }
}

void Model::Unload(Window window) {
    open_[Index(window)] = false;
    if (OpenCount() == 0) {
        End();
    }
}

void Model::End() {
    open_.fill(false);
    ended_ = true;
}

// The name is looked at first, so with both missing only its message comes; a missing input
// leaves the password shown before.
void Model::PressOK() {
    std::optional<std::u16string_view> message;
    if (Missing(name_)) {
        message = u"Please enter your name";
    } else if (Missing(number_)) {
        message = u"Please enter your telephone number";
    }
    if (message) {
        messageUp_ = message;
        lastMessage_ = *message;
        ++messages_;
    } else {
        ++passwords_;
    }
}

}  // namespace keyloom::lifetime
