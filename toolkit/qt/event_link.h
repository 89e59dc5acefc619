#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "toolkit/backend.h"

namespace keyloom::toolkit::qt {

// The way from a window's widgets to its WindowEvents. The widgets' callbacks hold the link,
// not the window, so that an event whose handler destroys the window leaves them nothing freed
// to touch. The window cuts the link when it is destroyed, and a toolkit that has quit delivers
// nothing through it.
class EventLink final : public std::enable_shared_from_this<EventLink> {
  public:
    // `quit` belongs to the backend, which outlives its windows and their widgets.
    EventLink(WindowEvents& events, const bool& quit) : events_(&events), quit_(quit) {}

    void Clicked(std::string_view control);
    void Ticked(std::string_view timer);
    void CloseBoxPressed();
    void CopyRequested(std::string_view control);

    void Cut() { events_ = nullptr; }
    bool Open() const { return events_ != nullptr && !quit_; }
    // Whether an event is being handled now, further up the stack.
    bool Delivering() const { return depth_ > 0; }

  private:
    void Deliver(const std::function<void(WindowEvents&)>& event);

    WindowEvents* events_;
    const bool& quit_;
    int depth_ = 0;
};

}  // namespace keyloom::toolkit::qt
