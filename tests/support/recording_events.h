#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/backend.h"

namespace keyloom::testing {

// Every event a window reports, in the order it came, as "click:NAME", "tick:NAME", "close" or
// "copy:NAME"; `then` runs after each is recorded, so that a test can act inside a handler (a
// handler may destroy its window or end the event loop).
class RecordingEvents final : public toolkit::WindowEvents {
  public:
    void Clicked(std::string_view control) override;
    void Ticked(std::string_view timer) override;
    void CloseBoxPressed() override;
    void CopyRequested(std::string_view control) override;

    // The names the events of one kind ("click", "tick" or "copy") carried, in order.
    std::vector<std::string> Named(std::string_view kind) const;
    // How many times that event ("close", "tick:Timer1") came.
    long Count(std::string_view event) const;

    std::vector<std::string> seen;
    std::function<void(const std::string&)> then;

  private:
    void Record(std::string event);
};

}  // namespace keyloom::testing
