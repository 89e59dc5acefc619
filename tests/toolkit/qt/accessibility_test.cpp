#include <gtest/gtest.h>

#include <array>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

using AccessibilityTest = WindowTest;

const std::array kControls{
    ControlLayout{.name = "lblName", .width = 900, .height = 300, .text = "Name:"},
    ControlLayout{.name = "txtName",
                  .kind = ControlKind::TextBox,
                  .width = 900,
                  .height = 300,
                  .text = "typed value",
                  .accessibleName = "Name"},
    ControlLayout{.name = "txtPhone",
                  .kind = ControlKind::TextBox,
                  .width = 900,
                  .height = 300,
                  .text = "555"},
    ControlLayout{
        .name = "cmdOK", .kind = ControlKind::Button, .width = 900, .height = 300, .text = "OK"},
    ControlLayout{.name = "lblEmpty", .width = 900, .height = 300},
    ControlLayout{.name = "imgIcon",
                  .kind = ControlKind::Image,
                  .width = 480,
                  .height = 480,
                  .picture = Picture::SystemInfoIcon,
                  .accessibleName = "System information"},
    ControlLayout{.name = "shpFrame", .kind = ControlKind::Shape, .width = 900, .height = 900},
    ControlLayout{.name = "txtReport",
                  .kind = ControlKind::ReportBox,
                  .width = 900,
                  .height = 900,
                  .text = "a long report"},
};

TEST_F(AccessibilityTest, EveryControlAndTheWindowHaveANameForAssistiveTechnology) {
    const auto window = Build(kControls);
    const std::vector<std::pair<const char*, const char*>> expected{
        {"lblName", "Name:"},     {"txtName", "Name"},       {"txtPhone", "txtPhone"},
        {"cmdOK", "OK"},          {"lblEmpty", "lblEmpty"},  {"imgIcon", "System information"},
        {"shpFrame", "shpFrame"}, {"txtReport", "txtReport"}};
    for (const auto& [control, name] : expected) {
        EXPECT_EQ(Control<QWidget>(control)->accessibleName(), name) << control;
    }
    EXPECT_EQ(TopLevel(kWindow)->accessibleName(), "Test window");
}

TEST_F(AccessibilityTest, ANameTakenFromTheTextFollowsIt) {
    const auto window = Build(kControls);
    window->SetText("lblName", u"Full name:");
    window->SetText("txtName", u"another value");
    window->SetText("txtPhone", u"556");
    window->SetText("cmdOK", u"");
    EXPECT_EQ(Control<QWidget>("lblName")->accessibleName(), "Full name:");
    EXPECT_EQ(Control<QWidget>("txtName")->accessibleName(), "Name");
    EXPECT_EQ(Control<QWidget>("txtPhone")->accessibleName(), "txtPhone");
    EXPECT_EQ(Control<QWidget>("cmdOK")->accessibleName(), "cmdOK");
}

}  // namespace
}  // namespace keyloom::toolkit::qt
