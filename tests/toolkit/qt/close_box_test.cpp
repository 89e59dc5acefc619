#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

using CloseBoxTest = WindowTest;

TEST_F(CloseBoxTest, TheWindowMayBeDestroyedWhileItReportsTheCloseBox) {
    auto window = Build({});
    window->Show();
    const QPointer<QWidget> topLevel = TopLevel(kWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(topLevel));
    events.then = [&](const std::string&) { window.reset(); };
    topLevel->close();
    EXPECT_EQ(window, nullptr);
    ASSERT_FALSE(topLevel.isNull());
    EXPECT_FALSE(topLevel->isVisible());
    topLevel->close();
    EXPECT_EQ(events.Count("close"), 1);
    EXPECT_TRUE(WaitFor([&] { return topLevel.isNull(); }));
}

}  // namespace
}  // namespace keyloom::toolkit::qt
