#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "tests/support/recording_events.h"
#include "tests/support/test_words.h"
#include "toolkit/backend.h"
#include "toolkit/layout.h"
#include "toolkit/qt/qt_backend.h"

namespace keyloom::toolkit::qt {

using keyloom::testing::kTestWords;

// What the windows report, as every backend's tests record it.
using RecordingEvents = keyloom::testing::RecordingEvents;

// Pixels on the primary screen, as the backend measures them.
int Pixels(Twips twips);

// The top-level widget of the window built from the layout of that name, or nullptr.
QWidget* TopLevel(std::string_view window);
// The client area of a top-level widget: its only child widget.
QWidget* Client(QWidget& topLevel);

template <typename Widget>
Widget* Find(std::string_view window, std::string_view control) {
    QWidget* topLevel = TopLevel(window);
    if (topLevel == nullptr) {
        return nullptr;
    }
    return topLevel->findChild<Widget*>(QString::fromUtf8(control.data(), control.size()));
}

// Runs the event loop until the condition holds or a generous time has passed; whether it holds.
bool WaitFor(const std::function<bool()>& condition);

// Runs `act` on the modal or popup widget as soon as the event loop shows one, so that a test can
// inspect and close what a blocking call puts up. The watch ends when the result is destroyed.
[[nodiscard]] std::unique_ptr<QObject> WhenModal(std::function<void(QWidget&)> act);
[[nodiscard]] std::unique_ptr<QObject> WhenPopup(std::function<void(QWidget&)> act);

// A fresh backend for each test, and a window of the given controls to look at.
class WindowTest : public ::testing::Test {
  protected:
    static constexpr std::string_view kWindow = "frmTest";

    std::unique_ptr<NativeWindow> Build(std::span<const ControlLayout> controls,
                                        std::span<const MenuEntryLayout> menu = {});
    template <typename Widget>
    Widget* Control(std::string_view name) {
        return Find<Widget>(kWindow, name);
    }

    QtBackend backend{kTestWords};
    RecordingEvents events;
    WindowLayout layout;
};

}  // namespace keyloom::toolkit::qt
