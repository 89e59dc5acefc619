#include "toolkit/layout_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/readable_colours.h"

namespace keyloom::toolkit {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> Names(const std::vector<const ControlLayout*>& controls) {
    std::vector<std::string> names;
    for (const ControlLayout* control : controls) {
        names.emplace_back(control->name);
    }
    return names;
}

TEST(LayoutRules, OnlyBoxesAndButtonsTakeTheFocus) {
    EXPECT_TRUE(TakesFocus(ControlKind::TextBox));
    EXPECT_TRUE(TakesFocus(ControlKind::ReportBox));
    EXPECT_TRUE(TakesFocus(ControlKind::Button));
    EXPECT_FALSE(TakesFocus(ControlKind::Label));
    EXPECT_FALSE(TakesFocus(ControlKind::Image));
    EXPECT_FALSE(TakesFocus(ControlKind::Shape));
    EXPECT_FALSE(TakesFocus(ControlKind::Timer));
}

// Tab indices first, in their order, ties in layout order; then those without one, in layout
// order; timers nowhere.
TEST(LayoutRules, TabOrderFollowsTheIndicesThenTheLayout) {
    const ControlLayout controls[] = {
        {.name = "lblNoIndex", .kind = ControlKind::Label},
        {.name = "cmdThree", .kind = ControlKind::Button, .tabIndex = 3},
        {.name = "Timer1", .kind = ControlKind::Timer, .tabIndex = 0, .interval = 10},
        {.name = "txtOne", .kind = ControlKind::TextBox, .tabIndex = 1},
        {.name = "cmdNoIndex", .kind = ControlKind::Button},
        {.name = "lblOneToo", .kind = ControlKind::Label, .tabIndex = 1},
    };
    EXPECT_THAT(Names(InTabOrder(controls)),
                ElementsAre("txtOne", "lblOneToo", "cmdThree", "lblNoIndex", "cmdNoIndex"));
    ASSERT_NE(FirstFocus(controls), nullptr);
    EXPECT_EQ(FirstFocus(controls)->name, "txtOne");
}

TEST(LayoutRules, NoControlThatTakesTheFocusMeansNoFirstFocus) {
    const ControlLayout controls[] = {
        {.name = "Label1", .kind = ControlKind::Label, .tabIndex = 0},
        {.name = "imgIcon", .kind = ControlKind::Image, .tabIndex = 1},
    };
    EXPECT_EQ(FirstFocus(controls), nullptr);
    EXPECT_EQ(FirstFocus({}), nullptr);
}

TEST(LayoutRules, ATimerOfNoIntervalNeverTicks) {
    EXPECT_TRUE(Ticks({.kind = ControlKind::Timer, .interval = 1}));
    EXPECT_FALSE(Ticks({.kind = ControlKind::Timer, .interval = 0}));
    EXPECT_FALSE(Ticks({.kind = ControlKind::Timer, .interval = -5}));
    EXPECT_FALSE(Ticks({.kind = ControlKind::Label, .interval = 100}));
}

TEST(LayoutRules, AMenuOfSeparatorsOnlyOffersNoChoice) {
    const MenuEntryLayout separators[] = {{.name = "mnuLine1", .caption = "-"},
                                          {.name = "mnuLine2", .caption = "-"}};
    const MenuEntryLayout oneEntry[] = {{.name = "mnuLine", .caption = "-"},
                                        {.name = "mnuExit", .caption = "Exit"}};
    EXPECT_FALSE(OffersAChoice({}));
    EXPECT_FALSE(OffersAChoice(separators));
    EXPECT_TRUE(OffersAChoice(oneEntry));
    EXPECT_TRUE(IsSeparator(oneEntry[0]));
    EXPECT_FALSE(IsSeparator(oneEntry[1]));
    // A dash among other characters is a caption.
    EXPECT_FALSE(IsSeparator({.caption = "--"}));
}

TEST(LayoutRules, AMenuCaptionShowsItsAmpersands) {
    EXPECT_EQ(MenuEntryText("Save & Exit"), u"Save && Exit");
    EXPECT_EQ(MenuEntryText("&&&"), u"&&&&&&");
    EXPECT_EQ(MenuEntryText("Über"), u"Über");
    EXPECT_EQ(MenuEntryText(""), u"");
}

TEST(LayoutRules, ALabelLinksTheControlItNamesWhereThereIsOne) {
    const ControlLayout controls[] = {
        {.name = "lblNothing", .kind = ControlKind::Label},
        {.name = "lblName", .kind = ControlKind::Label, .labelFor = "txtName"},
        {.name = "lblGone", .kind = ControlKind::Label, .labelFor = "txtMissing"},
        {.name = "cmdOdd", .kind = ControlKind::Button, .labelFor = "txtName"},
        {.name = "txtName", .kind = ControlKind::TextBox},
    };
    const std::vector<LabelLink> links = LabelLinks(controls);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].label, &controls[1]);
    EXPECT_EQ(links[0].box, &controls[4]);
}

TEST(LayoutRules, TheCopyKeysCopyTheFirstLabelThatMayBeCopied) {
    const ControlLayout controls[] = {
        {.name = "txtCopy", .kind = ControlKind::TextBox, .clipboardSeconds = 5},
        {.name = "lblPlain", .kind = ControlKind::Label},
        {.name = "lblSecond", .kind = ControlKind::Label, .tabIndex = 9, .clipboardSeconds = 5},
        {.name = "lblThird", .kind = ControlKind::Label, .tabIndex = 1, .clipboardSeconds = 30},
    };
    EXPECT_FALSE(MayBeCopied(controls[0]));
    EXPECT_FALSE(MayBeCopied(controls[1]));
    EXPECT_TRUE(MayBeCopied(controls[2]));
    // Layout order, whatever the tab order.
    EXPECT_EQ(CopyKeysLabel(controls), &controls[2]);
    EXPECT_EQ(CopyKeysLabel(std::span(controls, 2)), nullptr);
}

TEST(LayoutRules, AFontTakesTheClassicFaceAndSizeWhereItNamesNone) {
    const struct {
        Font font;
        Font shown;
    } cases[] = {
        {{}, {.face = "MS Sans Serif", .points = 8}},
        {{.bold = true}, {.face = "MS Sans Serif", .points = 8, .bold = true}},
        {{.face = "Arial"}, {.face = "Arial", .points = 8}},
        {{.points = 24}, {.face = "MS Sans Serif", .points = 24}},
        {{.face = "Times New Roman", .points = 12, .bold = true},
         {.face = "Times New Roman", .points = 12, .bold = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.font.face) + " " + std::to_string(c.font.points));
        const Font shown = ShownFont(c.font);
        EXPECT_EQ(shown.face, c.shown.face);
        EXPECT_EQ(shown.points, c.shown.points);
        EXPECT_EQ(shown.bold, c.shown.bold);
    }
}

TEST(LayoutRules, AControlsTextIsReadOnItsOwnBackgroundOrALabelsOnItsWindows) {
    constexpr Colour kWindow = 0x00C0FFFF;
    constexpr Colour kOwn = 0x00E0E0E0;
    const struct {
        ControlLayout control;
        Colour behind;
    } cases[] = {
        {{.name = "lblClear", .kind = ControlKind::Label}, kWindow},
        {{.name = "lblFilled", .kind = ControlKind::Label, .backColour = kOwn}, kOwn},
        {{.name = "txtPlain", .kind = ControlKind::TextBox}, kWindowBackgroundColour},
        {{.name = "txtFilled", .kind = ControlKind::TextBox, .backColour = kOwn}, kOwn},
        {{.name = "txtReport", .kind = ControlKind::ReportBox}, kWindowBackgroundColour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control.name));
        EXPECT_EQ(TextBackground(c.control, kWindow), c.behind);
    }
}

TEST(LayoutRules, AShapesCornersAreASixthOfItsShorterSide) {
    const struct {
        int width;
        int height;
        double radius;
    } cases[] = {{60, 30, 5.0}, {30, 60, 5.0}, {12, 12, 2.0}, {100, 7, 7.0 / 6.0}, {0, 40, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_DOUBLE_EQ(ShapeCornerRadius(c.width, c.height), c.radius);
    }
}

}  // namespace
}  // namespace keyloom::toolkit
