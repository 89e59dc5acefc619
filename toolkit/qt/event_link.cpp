#include "toolkit/qt/event_link.h"

namespace keyloom::toolkit::qt {

void EventLink::Clicked(std::string_view control) {
    Deliver([control](WindowEvents& events) { events.Clicked(control); });
}

void EventLink::Ticked(std::string_view timer) {
    Deliver([timer](WindowEvents& events) { events.Ticked(timer); });
}

void EventLink::CloseBoxPressed() {
    Deliver([](WindowEvents& events) { events.CloseBoxPressed(); });
}

void EventLink::CopyRequested(std::string_view control) {
    Deliver([control](WindowEvents& events) { events.CopyRequested(control); });
}

void EventLink::Deliver(const std::function<void(WindowEvents&)>& event) {
    if (!Open()) {
        return;
    }
    // The last owner of the link may be a widget that the handler destroys.
    const auto keep = shared_from_this();
    const QPointer<QWidget> outer = backend_.handling;
    backend_.handling = window_;
    ++depth_;
    event(*events_);
    --depth_;
    backend_.handling = outer;
}

}  // namespace keyloom::toolkit::qt
