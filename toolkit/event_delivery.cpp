#include "toolkit/event_delivery.h"

#include <utility>

namespace keyloom::toolkit {

void DeliverEvent(const WindowEvent& event, WindowEvents& events, bool quit) {
    if (quit) {
        return;
    }
    switch (event.kind) {
        case WindowEvent::Kind::Clicked:
            events.Clicked(event.control);
            break;
        case WindowEvent::Kind::Ticked:
            events.Ticked(event.control);
            break;
        case WindowEvent::Kind::CloseBoxPressed:
            events.CloseBoxPressed();
            break;
        case WindowEvent::Kind::CopyRequested:
            events.CopyRequested(event.control);
            break;
    }
}

std::optional<std::string> DeliverChoice(std::optional<std::string> chosen, bool quit) {
    if (quit) {
        return std::nullopt;
    }
    return chosen;
}

}  // namespace keyloom::toolkit
