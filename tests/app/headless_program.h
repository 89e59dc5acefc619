#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/splash_window.h"
#include "app/window_classes.h"
#include "derive/random_generator.h"
#include "tests/support/fake_platform.h"
#include "text/conversions.h"
#include "toolkit/application.h"
#include "toolkit/backend.h"
#include "toolkit/headless/headless_backend.h"

namespace keyloom {

// The headless toolkit, with a turn for the test while a message box is up: the headless
// toolkit records a box and closes it at once, and `whileUp` runs in between, as what happens
// while the box is on the screen.
class MessageBoxTurn final : public toolkit::Backend {
  public:
    MessageBoxTurn(toolkit::HeadlessBackend& backend,
                   const std::function<void(std::u16string_view)>& whileUp)
        : backend_(backend), whileUp_(whileUp) {}

    std::unique_ptr<toolkit::NativeWindow> BuildWindow(const toolkit::WindowLayout& layout,
                                                       toolkit::WindowEvents& events) override {
        return backend_.BuildWindow(layout, events);
    }
    void ShowMessage(std::u16string_view text) override {
        backend_.ShowMessage(text);
        if (whileUp_) {
            whileUp_(text);
        }
    }
    void CopySecret(std::u16string_view text, std::chrono::milliseconds keepFor) override {
        backend_.CopySecret(text, keepFor);
    }
    int Run() override { return backend_.Run(); }
    void Quit() override { backend_.Quit(); }

  private:
    toolkit::HeadlessBackend& backend_;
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
