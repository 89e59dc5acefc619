#include <gtest/gtest.h>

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

struct KeyCase {
    const char* title;
    Qt::Key key;
};

void PrintTo(const KeyCase& key, std::ostream* out) {
    *out << key.title;
}

class ButtonKeyTest : public WindowTest, public ::testing::WithParamInterface<KeyCase> {};

// Enter and the keypad's Enter press the focused button, as Space does and as in a dialog.
TEST_P(ButtonKeyTest, EnterPressesTheFocusedButton) {
    const auto window = Build(kButtons);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TopLevel(kWindow)));
    auto* cancel = Control<QPushButton>("cmdCancel");
    cancel->setFocus();
    QTest::keyClick(cancel, GetParam().key);
    QTest::qWait(0);
    EXPECT_EQ(events.seen, std::vector<std::string>{"click:cmdCancel"});
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
                         ::testing::Values(KeyCase{"Return", Qt::Key_Return},
                                           KeyCase{"Enter", Qt::Key_Enter}),
                         [](const auto& info) { return std::string(info.param.title); });

using ButtonTest = WindowTest;

TEST_F(ButtonTest, NoButtonIsADefaultButton) {
    const auto window = Build(kButtons);
    for (const auto& layout : kButtons) {
        auto* button = Control<QPushButton>(layout.name);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isDefault());
    }
}

}  // namespace
}  // namespace keyloom::toolkit::qt
