#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

using TimerTest = WindowTest;

TEST_F(TimerTest, TicksFromTheWindowsBuildingOnWithItsName) {
    const std::array controls{
        ControlLayout{.name = "tmrFast", .kind = ControlKind::Timer, .interval = 20},
        ControlLayout{.name = "tmrIdle", .kind = ControlKind::Timer, .interval = 0}};
    const auto window = Build(controls);
    auto* fast = TopLevel(kWindow)->findChild<QTimer*>("tmrFast");
    ASSERT_NE(fast, nullptr);
    EXPECT_TRUE(fast->isActive());
    EXPECT_EQ(fast->interval(), 20);
    EXPECT_EQ(TopLevel(kWindow)->findChild<QTimer*>("tmrIdle"), nullptr);
    ASSERT_TRUE(WaitFor([&] { return events.ticks.size() >= 3; }));
    EXPECT_EQ(std::count(events.ticks.begin(), events.ticks.end(), "tmrFast"),
              static_cast<std::ptrdiff_t>(events.ticks.size()));
}

TEST_F(TimerTest, ATickMayDestroyItsOwnWindow) {
    const std::array controls{
        ControlLayout{.name = "tmrSplash", .kind = ControlKind::Timer, .interval = 10},
        ControlLayout{.name = "cmdOK", .kind = ControlKind::Button, .width = 900, .height = 300}};
    auto window = Build(controls);
    window->Show();
    const QPointer<QWidget> topLevel = TopLevel(kWindow);
    const QPointer<QWidget> button = Control<QWidget>("cmdOK");
    events.onTick = [&](std::string_view) { window.reset(); };
    ASSERT_TRUE(WaitFor([&] { return window == nullptr; }));
    EXPECT_TRUE(WaitFor([&] { return topLevel.isNull() && button.isNull(); }));
    QTest::qWait(50);
    EXPECT_EQ(events.ticks, std::vector<std::string>{"tmrSplash"});
}

TEST_F(TimerTest, DestroyingTheWindowStopsItsTimers) {
    const std::array controls{
        ControlLayout{.name = "tmrFast", .kind = ControlKind::Timer, .interval = 10}};
    auto window = Build(controls);
    ASSERT_TRUE(WaitFor([&] { return !events.ticks.empty(); }));
    window.reset();
    const std::size_t ticked = events.ticks.size();
    QTest::qWait(50);
    EXPECT_EQ(events.ticks.size(), ticked);
}

}  // namespace
}  // namespace keyloom::toolkit::qt
