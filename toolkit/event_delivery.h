#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/backend.h"

namespace keyloom::toolkit {

// One thing the user did in a window that its WindowEvents hears of.
struct WindowEvent {
    enum class Kind { Clicked, Ticked, CloseBoxPressed, CopyRequested };
    Kind kind;
    // The button, the timer or the label; nothing for the close box.
    std::string_view control;
};

// Every backend hands its windows' events and their menus' choices to the shared code through
// these two, so that the rule is the same on each: once the toolkit has quit, nothing more
// reaches the shared code, even what the user did before Quit and the system reports after it.

// Hands the event to the window's handler unless the toolkit has quit.
void DeliverEvent(const WindowEvent& event, WindowEvents& events, bool quit);
// The entry a popup menu returns as chosen: none once the toolkit has quit.
std::optional<std::string> DeliverChoice(std::optional<std::string> chosen, bool quit);

}  // namespace keyloom::toolkit
