#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/backend.h"

namespace keyloom::toolkit::contract {

// What the window port's contract test needs of a backend beyond the port: the backend, what
// the user does to a window, and what is left of a window on the screen. Each backend's test
// program gives one and instantiates the contract with it.
class PortDriver {
  public:
    virtual ~PortDriver() = default;
    virtual Backend& TheBackend() = 0;
    // Presses a button, or the close box, of a shown window as the user does; whatever the
    // press reports has arrived when this returns.
    virtual void Press(NativeWindow& window, const WindowLayout& layout,
                       std::string_view button) = 0;
    virtual void PressCloseBox(NativeWindow& window, const WindowLayout& layout) = 0;
    // Whether the window built from the layout is visible on the screen.
    virtual bool Shown(const WindowLayout& layout) = 0;
    // Whether nothing is left of that window: neither it nor any of its controls.
    virtual bool Gone(const WindowLayout& layout) = 0;
    // How many message boxes have been shown since the driver was made; the driver closes
    // each at once, as the user would.
    virtual int MessagesShown() = 0;
    // How the user answers the next menu that comes up on the window built from the layout: the
    // entry-th of its entries that can be chosen (counted from 0), or with none closes it
    // without a choice. A menu that has no such entry is closed without a choice too.
    virtual void AnswerNextMenu(const WindowLayout& layout, std::optional<int> entry) = 0;
    // The entries of the menu answered last, as the user saw them: separators as "-", an entry
    // that cannot be chosen followed by " (off)"; empty when none came up since AnswerNextMenu.
    // None where the backend shows nothing to read them from.
    virtual std::optional<std::vector<std::u16string>> MenuShown() = 0;
};

// The keys of the contract's cases: Shift+Tab is BackTab, Ctrl+C is CopyKeys.
enum class Key { Tab, BackTab, Space, Return, Enter, Escape, CopyKeys };

// A backend with a screen and an event loop of its own, where time passes and the keys go to
// the control with the focus. The headless backend has neither.
class LivePortDriver : public PortDriver {
  public:
    // Types the key into the control with the focus. Called inside Run, from a handler: the
    // backend's own event loop handles it before the next timer's tick.
    virtual void Type(Key key) = 0;
    // The name of the window's control with the focus; empty where none of its has it.
    virtual std::string Focused(NativeWindow& window, const WindowLayout& layout) = 0;
    // Handles events until the condition holds or a generous time has passed; whether it
    // holds. The time only keeps a broken backend from hanging the test.
    virtual bool HandleEventsUntil(const std::function<bool()>& condition) = 0;
    // Handles the events of a short while, long enough for a timer of the contract to tick.
    virtual void HandleEventsAWhile() = 0;
    // Asks for the control's context menu as the user's right click does, over its middle; the
    // menu is answered as AnswerNextMenu said, and whatever the choice reports has arrived when
    // this returns.
    virtual void OpenContextMenu(NativeWindow& window, const WindowLayout& layout,
                                 std::string_view control) = 0;
};

// A backend's driver for each case, named by the backend in the test's output.
template <typename Driver>
struct DriverFactory {
    const char* backend;
    std::function<std::unique_ptr<Driver>()> make;

    friend void PrintTo(const DriverFactory& factory, std::ostream* out) {
        *out << factory.backend;
    }
};

template <typename Driver>
class Contract : public ::testing::TestWithParam<DriverFactory<Driver>> {
  protected:
    void SetUp() override { driver = this->GetParam().make(); }

    std::unique_ptr<Driver> driver;
};

// The cases every backend passes.
using WindowPortContract = Contract<PortDriver>;
// The cases of time, focus and keys, for the backends on a screen.
using LiveWindowPortContract = Contract<LivePortDriver>;

}  // namespace keyloom::toolkit::contract
