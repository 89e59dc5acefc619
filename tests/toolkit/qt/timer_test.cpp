#include <gtest/gtest.h>

#include <QTimer>
#include <array>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

using TimerTest = WindowTest;

TEST_F(TimerTest, ATimerOfAnIntervalIsAQTimerCountingFromTheBuilding) {
    const std::array controls{
        ControlLayout{.name = "tmrFast", .kind = ControlKind::Timer, .interval = 20},
        ControlLayout{.name = "tmrIdle", .kind = ControlKind::Timer, .interval = 0}};
    const auto window = Build(controls);
    auto* fast = TopLevel(kWindow)->findChild<QTimer*>("tmrFast");
    ASSERT_NE(fast, nullptr);
    EXPECT_TRUE(fast->isActive());
    EXPECT_EQ(fast->interval(), 20);
    EXPECT_EQ(TopLevel(kWindow)->findChild<QTimer*>("tmrIdle"), nullptr);
}

}  // namespace
}  // namespace keyloom::toolkit::qt
