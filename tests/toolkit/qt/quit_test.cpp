#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

using QuitTest = WindowTest;

// Ends a Run that would otherwise not end, with a code no backend returns.
class Deadline {
  public:
    Deadline() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        timer_.start(5000);
    }

  private:
    QTimer timer_;
};

const std::array kControls{
    ControlLayout{.name = "tmrQuit", .kind = ControlKind::Timer, .interval = 10},
    ControlLayout{.name = "cmdOK", .kind = ControlKind::Button, .width = 900, .height = 300}};

TEST_F(QuitTest, QuitInsideAMessageBoxEndsRunToo) {
    const std::array controls{
        ControlLayout{.name = "tmrMessage", .kind = ControlKind::Timer, .interval = 10},
        ControlLayout{.name = "tmrQuit", .kind = ControlKind::Timer, .interval = 100}};
    const auto window = Build(controls);
    window->Show();
    bool messageReturned = false;
    events.then = [&](const std::string& event) {
        if (event == "tick:tmrQuit") {
            backend.Quit();
        } else if (QApplication::activeModalWidget() == nullptr) {
            backend.ShowMessage(u"Waiting");
            messageReturned = true;
        }
    };
    const Deadline deadline;
    EXPECT_EQ(backend.Run(), 0);
    EXPECT_TRUE(messageReturned);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(QuitTest, ClosingTheLastWindowDoesNotEndRun) {
    auto window = Build(kControls);
    window->Show();
    int ticks = 0;
    events.then = [&](const std::string&) {
        if (++ticks == 1) {
            window.reset();
        }
    };
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, [&] { backend.Quit(); });
    later.start(200);
    const Deadline deadline;
    EXPECT_EQ(backend.Run(), 0);
    EXPECT_FALSE(later.isActive());
    EXPECT_EQ(window, nullptr);
}

}  // namespace
}  // namespace keyloom::toolkit::qt
