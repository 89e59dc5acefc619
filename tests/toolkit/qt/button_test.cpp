#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <array>

#include "qt_test_support.h"
#include "toolkit/text.h"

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

struct KeyCase {
    const char* title;
    Qt::Key key;
    bool presses;
};

void PrintTo(const KeyCase& key, std::ostream* out) {
    *out << key.title;
}

class ButtonKeyTest : public WindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ButtonKeyTest, OnlySpacePressesTheFocusedButton) {
    const auto window = Build(kButtons);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TopLevel(kWindow)));
    auto* cancel = Control<QPushButton>("cmdCancel");
    cancel->setFocus();
    QTest::keyClick(cancel, GetParam().key);
    QTest::qWait(0);
    EXPECT_EQ(events.clicks, GetParam().presses ? std::vector<std::string>{"cmdCancel"}
                                                : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
                         ::testing::Values(KeyCase{"Space", Qt::Key_Space, true},
                                           KeyCase{"Return", Qt::Key_Return, false},
                                           KeyCase{"Enter", Qt::Key_Enter, false},
                                           KeyCase{"Escape", Qt::Key_Escape, false}),
                         [](const auto& info) { return std::string(info.param.title); });

using ButtonTest = WindowTest;

TEST_F(ButtonTest, NoButtonIsADefaultButton) {
    const auto window = Build(kButtons);
    for (const auto& layout : kButtons) {
        auto* button = Control<QPushButton>(layout.name);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
        EXPECT_EQ(window->Text(layout.name), Utf16(layout.text));
    }
}

TEST_F(ButtonTest, AClickReportsTheButtonByName) {
    const auto window = Build(kButtons);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TopLevel(kWindow)));
    QTest::mouseClick(Control<QPushButton>("cmdOK"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>("cmdCancel"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(events.clicks, (std::vector<std::string>{"cmdOK", "cmdCancel", "cmdOK"}));
}

TEST_F(ButtonTest, AClickMayDestroyItsOwnWindow) {
    auto window = Build(kButtons);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TopLevel(kWindow)));
    const QPointer<QWidget> topLevel = TopLevel(kWindow);
    QPushButton* ok = Control<QPushButton>("cmdOK");
    events.onClick = [&](std::string_view) { window.reset(); };
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(WaitFor([&] { return topLevel.isNull(); }));
    EXPECT_EQ(events.clicks, std::vector<std::string>{"cmdOK"});
}

TEST_F(ButtonTest, SpaceMayDestroyTheWindowOfTheFocusedButton) {
    auto window = Build(kButtons);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TopLevel(kWindow)));
    const QPointer<QWidget> topLevel = TopLevel(kWindow);
    events.onClick = [&](std::string_view) { window.reset(); };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(WaitFor([&] { return topLevel.isNull(); }));
}

}  // namespace
}  // namespace keyloom::toolkit::qt
