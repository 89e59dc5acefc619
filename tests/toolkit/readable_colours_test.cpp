#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "toolkit/readable_colours.h"

namespace keyloom::toolkit {
namespace {

constexpr Colour kLightGrey = 0x00E0E0E0;
constexpr Colour kLightYellow = 0x00C0FFFF;
constexpr Colour kBlue = 0x00FF0000;
constexpr Colour kButtonText = 0x80000012;

struct ContrastCase {
    Colour first;
    Colour second;
    double ratio;
};

class ContrastRatioTest : public ::testing::TestWithParam<ContrastCase> {};

TEST_P(ContrastRatioTest, FollowsRelativeLuminance) {
    EXPECT_NEAR(ContrastRatio(GetParam().first, GetParam().second), GetParam().ratio, 0.005);
    EXPECT_NEAR(ContrastRatio(GetParam().second, GetParam().first), GetParam().ratio, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ContrastRatioTest,
    ::testing::Values(ContrastCase{kBlack, kWhite, 21.0}, ContrastCase{kLightGrey, kLightGrey, 1.0},
                      ContrastCase{kWhite, kLightYellow, 1.03},
                      ContrastCase{0x00767676, kWhite, 4.54},
                      ContrastCase{0x00777777, kWhite, 4.48},
                      // Red, green and blue weigh differently: the byte order matters.
                      ContrastCase{0x000000FF, kBlack, 5.25}, ContrastCase{kBlue, kBlack, 2.44},
                      ContrastCase{0x0000FF00, kBlack, 15.3}));

// The system's colours of one theme: its window text, its window background, everything else
// a colour of its own, so that the wrong system colour cannot pass.
struct Theme {
    Colour windowText;
    Colour window;
    bool highContrast = false;
};

SystemColours Colours(const Theme& theme) {
    return {.value =
                [theme](Colour colour) {
                    if (colour == kWindowTextColour) {
                        return theme.windowText;
                    }
                    if (colour == kWindowBackgroundColour) {
                        return theme.window;
                    }
                    return 0x00123456 + (colour & 0xFF);
                },
            .highContrast = theme.highContrast};
}

constexpr Theme kLight{.windowText = 0x00603000, .window = kWhite};
constexpr Theme kDark{.windowText = kWhite, .window = 0x00202022};
constexpr Theme kHighContrast{.windowText = 0x0000FFFF, .window = kBlack, .highContrast = true};

struct TextCase {
    const char* what;
    Colour text;
    Colour background;
    Theme theme;
    Colour shown;
};

void PrintTo(const TextCase& testCase, std::ostream* out) {
    *out << testCase.what;
}

class TextShownTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextShownTest, KeepsTheSystemsColourOnlyWhereItCanBeRead) {
    const TextCase& c = GetParam();
    EXPECT_EQ(TextShown(c.text, c.background, Colours(c.theme)), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Themes, TextShownTest,
    ::testing::Values(
        TextCase{"a dark system text on light grey", kWindowTextColour, kLightGrey, kLight,
                 0x00603000},
        TextCase{"white on light yellow", kWindowTextColour, kLightYellow, kDark, kBlack},
        TextCase{"white on light grey", kWindowTextColour, kLightGrey, kDark, kBlack},
        TextCase{"mid grey on light grey",
                 kWindowTextColour,
                 kLightGrey,
                 {.windowText = 0x00808080, .window = kWhite},
                 kBlack},
        TextCase{"just readable on white",
                 kWindowTextColour,
                 kWhite,
                 {.windowText = 0x00767676, .window = kWhite},
                 0x00767676},
        TextCase{"just too light on white",
                 kWindowTextColour,
                 kWhite,
                 {.windowText = 0x00777777, .window = kWhite},
                 kBlack},
        TextCase{"black on a fixed black",
                 kWindowTextColour,
                 kBlack,
                 {.windowText = kBlack, .window = kWhite},
                 kWhite},
        TextCase{"the layout's own blue stays", kBlue, kLightYellow, kDark, kBlue},
        TextCase{"another system text", kButtonText, kLightYellow, kLight, 0x00123456 + 0x12},
        TextCase{"white on the system's own background", kWindowTextColour, kWindowBackgroundColour,
                 kDark, kWhite},
        TextCase{"high contrast: the system's text", kWindowTextColour, kLightYellow, kHighContrast,
                 0x0000FFFF},
        TextCase{"high contrast: instead of the layout's blue", kBlue, kLightYellow, kHighContrast,
                 0x0000FFFF},
        TextCase{"high contrast: another system text kept", kButtonText, kLightGrey, kHighContrast,
                 0x00123456 + 0x12}));

struct BackgroundCase {
    Colour background;
    Theme theme;
    Colour shown;
};

// Printed by its values: the bytes of the case include the theme's padding, which nothing sets.
void PrintTo(const BackgroundCase& testCase, std::ostream* out) {
    *out << std::hex << "background " << testCase.background << " in a theme of window "
         << testCase.theme.window << (testCase.theme.highContrast ? " (high contrast)" : "");
}

class BackgroundShownTest : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundShownTest, IsTheLayoutsUnlessHighContrastAsksForTheSystems) {
    const BackgroundCase& c = GetParam();
    EXPECT_EQ(BackgroundShown(c.background, Colours(c.theme)), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Themes, BackgroundShownTest,
    ::testing::Values(BackgroundCase{kLightYellow, kLight, kLightYellow},
                      BackgroundCase{kLightGrey, kDark, kLightGrey},
                      BackgroundCase{kWindowBackgroundColour, kDark, 0x00202022},
                      BackgroundCase{kLightYellow, kHighContrast, kBlack},
                      BackgroundCase{kLightGrey, kHighContrast, kBlack},
                      BackgroundCase{0x8000000F, kHighContrast, 0x00123456 + 0x0F}));

// A dark theme's white text: black where it is read on the light window, white on the system's
// own background, which the theme keeps dark.
TEST(ControlColours, AControlsTextIsMadeReadableOnWhatItIsReadAgainst) {
    const struct {
        ControlLayout control;
        Colour shown;
    } cases[] = {
        {{.name = "lblClear", .kind = ControlKind::Label}, kBlack},
        {{.name = "lblDark", .kind = ControlKind::Label, .backColour = 0x00202020}, kWhite},
        {{.name = "txtPlain", .kind = ControlKind::TextBox}, kWhite},
        {{.name = "txtYellow", .kind = ControlKind::TextBox, .backColour = kLightYellow}, kBlack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control.name));
        EXPECT_EQ(ControlTextShown(c.control, kLightGrey, Colours(kDark)), c.shown);
    }
}

// A shape filled dark on a light window: its white outline is read against the window.
TEST(ControlColours, AShapesOutlineIsMadeReadableOnItsWindowNotOnItsFill) {
    const ControlLayout shape{.name = "shpBack", .kind = ControlKind::Shape, .backColour = kBlack};
    EXPECT_EQ(OutlineShown(shape, kLightYellow, Colours(kDark)), kBlack);
    EXPECT_EQ(OutlineShown(shape, kBlack, Colours(kDark)), kWhite);
}

}  // namespace
}  // namespace keyloom::toolkit
