#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string_view>

#include "toolkit/backend.h"

namespace keyloom::toolkit::contract {

// What the window port's contract test needs of a backend beyond the port: the backend, and
// the user's press of a button. Each backend's test program gives one and instantiates the
// contract with it.
class PortDriver {
  public:
    virtual ~PortDriver() = default;
    virtual Backend& TheBackend() = 0;
    // Presses a button of a shown window as the user does; whatever the press reports has
    // arrived when this returns.
    virtual void Press(NativeWindow& window, std::string_view windowName,
                       std::string_view button) = 0;
};

// A backend's driver for each case, named by the backend in the test's output.
struct DriverFactory {
    const char* backend;
    std::function<std::unique_ptr<PortDriver>()> make;

    friend void PrintTo(const DriverFactory& factory, std::ostream* out) {
        *out << factory.backend;
    }
};

class WindowPortContract : public ::testing::TestWithParam<DriverFactory> {
  protected:
    void SetUp() override { driver = GetParam().make(); }

    std::unique_ptr<PortDriver> driver;
};

}  // namespace keyloom::toolkit::contract
