#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/backend.h"
#include "toolkit/event_delivery.h"
#include "toolkit/qt/backend_state.h"

namespace keyloom::toolkit::qt {

// The way from a window's widgets to its WindowEvents. The widgets' callbacks hold the link,
// not the window, so that an event whose handler destroys the window leaves them nothing freed
// to touch. The window cuts the link when it is destroyed, and a toolkit that has quit delivers
// nothing through it.
class EventLink final : public std::enable_shared_from_this<EventLink> {
  public:
    EventLink(WindowEvents& events, BackendState& backend) : events_(&events), backend_(backend) {}

    // The top-level widget whose events come through the link.
    void SetWindow(QWidget* window) { window_ = window; }

    void Clicked(std::string_view control);
    void Ticked(std::string_view timer);
    void CloseBoxPressed();
    void CopyRequested(std::string_view control);

    // A popup menu's choice, as the shared code is to see it.
    std::optional<std::string> Choice(std::optional<std::string> chosen) const;

    void Cut() { events_ = nullptr; }
    // False once the window has cut the link.
    bool Connected() const { return events_ != nullptr; }
    // Whether an event is being handled now, further up the stack.
    bool Delivering() const { return depth_ > 0; }

  private:
    void Deliver(const WindowEvent& event);

    WindowEvents* events_;
    BackendState& backend_;
    QPointer<QWidget> window_;
    int depth_ = 0;
};

}  // namespace keyloom::toolkit::qt
