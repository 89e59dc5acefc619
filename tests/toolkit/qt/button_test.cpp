#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <array>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

const std::array kButtons{ControlLayout{.name = "cmdOK",
                                        .kind = ControlKind::Button,
                                        .width = 1200,
                                        .height = 400,
                                        .text = "OK",
                                        .tabIndex = 0},
                          ControlLayout{.name = "cmdCancel",
                                        .kind = ControlKind::Button,
                                        .left = 1500,
                                        .width = 1200,
                                        .height = 400,
                                        .text = "Cancel",
                                        .tabIndex = 1}};

using ButtonTest = WindowTest;

TEST_F(ButtonTest, NoButtonIsADefaultButton) {
    const auto window = Build(kButtons);
    for (const auto& layout : kButtons) {
        auto* button = Control<QPushButton>(layout.name);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(ButtonTest, SpaceMayDestroyTheWindowOfTheFocusedButton) {
    auto window = Build(kButtons);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TopLevel(kWindow)));
    const QPointer<QWidget> topLevel = TopLevel(kWindow);
    events.then = [&](const std::string&) { window.reset(); };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(WaitFor([&] { return topLevel.isNull(); }));
}

}  // namespace
}  // namespace keyloom::toolkit::qt
