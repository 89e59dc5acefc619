#include "toolkit/qt/event_link.h"

#include <utility>

namespace keyloom::toolkit::qt {

void EventLink::Clicked(std::string_view control) {
    Deliver({WindowEvent::Kind::Clicked, control});
}

void EventLink::Ticked(std::string_view timer) {
    Deliver({WindowEvent::Kind::Ticked, timer});
}

void EventLink::CloseBoxPressed() {
    Deliver({WindowEvent::Kind::CloseBoxPressed, {}});
}

void EventLink::CopyRequested(std::string_view control) {
    Deliver({WindowEvent::Kind::CopyRequested, control});
}

std::optional<std::string> EventLink::Choice(std::optional<std::string> chosen) const {
    return DeliverChoice(std::move(chosen), backend_.quit);
}

void EventLink::Deliver(const WindowEvent& event) {
    if (!Connected()) {
        return;
    }
    // The last owner of the link may be a widget that the handler destroys.
    const auto keep = shared_from_this();
    const QPointer<QWidget> outer = backend_.handling;
    backend_.handling = window_;
    ++depth_;
    DeliverEvent(event, *events_, backend_.quit);
    --depth_;
    backend_.handling = outer;
}

}  // namespace keyloom::toolkit::qt
