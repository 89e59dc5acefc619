#include <gtest/gtest.h>

#include <QTest>
#include <array>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

using FocusTest = WindowTest;

// Laid out in another order than the tab order, with controls between that take no focus.
const std::array kControls{
    ControlLayout{
        .name = "cmdLast", .kind = ControlKind::Button, .width = 900, .height = 300, .tabIndex = 3},
    ControlLayout{.name = "lblName", .top = 400, .width = 900, .height = 300, .text = "Name"},
    ControlLayout{.name = "txtSecond",
                  .kind = ControlKind::TextBox,
                  .top = 800,
                  .width = 900,
                  .height = 300,
                  .tabIndex = 1},
    ControlLayout{.name = "imgLogo",
                  .kind = ControlKind::Image,
                  .top = 1200,
                  .width = 480,
                  .height = 480,
                  .picture = &res::kApplicationIcon},
    ControlLayout{.name = "txtReport",
                  .kind = ControlKind::ReportBox,
                  .top = 1800,
                  .width = 900,
                  .height = 900,
                  .tabIndex = 2},
    ControlLayout{.name = "shpBack", .kind = ControlKind::Shape, .width = 3000, .height = 3000},
    ControlLayout{.name = "txtFirst",
                  .kind = ControlKind::TextBox,
                  .left = 1200,
                  .width = 900,
                  .height = 300,
                  .tabIndex = 0},
};

std::string FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName().toStdString() : std::string("(none)");
}

TEST_F(FocusTest, LabelsImagesAndShapesTakeNoFocus) {
    const auto window = Build(kControls);
    for (const char* name : {"lblName", "imgLogo", "shpBack"}) {
        EXPECT_EQ(Control<QWidget>(name)->focusPolicy(), Qt::NoFocus) << name;
    }
    for (const char* name : {"cmdLast", "txtSecond", "txtReport", "txtFirst"}) {
        EXPECT_EQ(Control<QWidget>(name)->focusPolicy(), Qt::StrongFocus) << name;
    }
}

TEST_F(FocusTest, RaiseActivatesAShownWindow) {
    const auto window = Build(kControls);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TopLevel(kWindow)));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->Raise();
    EXPECT_TRUE(QTest::qWaitForWindowActive(TopLevel(kWindow)));
    EXPECT_EQ(FocusName(), "txtFirst");
}

}  // namespace
}  // namespace keyloom::toolkit::qt
