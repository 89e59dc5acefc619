#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/splash_window.h"
#include "app/window_classes.h"
#include "derive/random_generator.h"
#include "tests/support/fake_platform.h"
#include "text/conversions.h"
#include "toolkit/application.h"
#include "toolkit/forwarding_backend.h"
#include "toolkit/headless/headless_backend.h"

namespace keyloom {

// The headless toolkit, with a turn for the test while a message box is up: the headless
// toolkit records a box and closes it at once, and `whileUp` runs in between, as what happens
// while the box is on the screen.
class MessageBoxTurn final : public toolkit::ForwardingBackend {
  public:
    MessageBoxTurn(toolkit::HeadlessBackend& backend,
                   const std::function<void(std::u16string_view)>& whileUp)
        : ForwardingBackend(backend), whileUp_(whileUp) {}

    void ShowMessage(std::u16string_view text) override {
        ForwardingBackend::ShowMessage(text);
        if (whileUp_) {
            whileUp_(text);
        }
    }

  private:
    const std::function<void(std::u16string_view)>& whileUp_;
};

// The program's windows on the headless toolkit, answering from a fake platform.
struct HeadlessProgram {
    HeadlessProgram() { ProvideWindows(application, platform, generator); }

    // Starts the program as main does and lets the splash's timer tick.
    void StartToMainWindow() {
        application.Show<frmSplash>();
        backend.Tick("frmSplash", "Timer1");
    }

    void EnterAndPressOK(std::u16string_view name, std::u16string_view number) {
        backend.Type("frmKeyloom", "txtInput1", name);
        backend.Type("frmKeyloom", "txtInput2", number);
        backend.Click("frmKeyloom", "cmdOK");
    }

    std::string Result() { return text::Utf8(backend.TextOf("frmKeyloom", "lblResult")); }

    testing::FakePlatform platform;
    StandardRandomGenerator generator;
    toolkit::HeadlessBackend backend;
    std::function<void(std::u16string_view)> whileMessageUp;
    MessageBoxTurn messageBoxTurn{backend, whileMessageUp};
    toolkit::Application application{messageBoxTurn};
};

}  // namespace keyloom
