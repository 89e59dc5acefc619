#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

using CloseBoxTest = WindowTest;

TEST_F(CloseBoxTest, IsReportedAndTheWindowStays) {
    const auto window = Build({});
    window->Show();
    QWidget* topLevel = TopLevel(kWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(topLevel));
    EXPECT_FALSE(topLevel->close());
    EXPECT_FALSE(topLevel->close());
    QTest::qWait(0);
    EXPECT_EQ(events.closeBoxPresses, 2);
    EXPECT_TRUE(topLevel->isVisible());
    EXPECT_EQ(TopLevel(kWindow), topLevel);
}

TEST_F(CloseBoxTest, DestroyingTheWindowClosesIt) {
    auto window = Build({});
    window->Show();
    const QPointer<QWidget> topLevel = TopLevel(kWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(topLevel));
    window.reset();
    EXPECT_TRUE(topLevel.isNull());
    EXPECT_EQ(events.closeBoxPresses, 0);
}

TEST_F(CloseBoxTest, TheWindowMayBeDestroyedWhileItReportsTheCloseBox) {
    auto window = Build({});
    window->Show();
    const QPointer<QWidget> topLevel = TopLevel(kWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(topLevel));
    events.onCloseBox = [&] { window.reset(); };
    topLevel->close();
    EXPECT_EQ(window, nullptr);
    ASSERT_FALSE(topLevel.isNull());
    EXPECT_FALSE(topLevel->isVisible());
    topLevel->close();
    EXPECT_EQ(events.closeBoxPresses, 1);
    EXPECT_TRUE(WaitFor([&] { return topLevel.isNull(); }));
}

}  // namespace
}  // namespace keyloom::toolkit::qt
