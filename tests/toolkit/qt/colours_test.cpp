#include <gtest/gtest.h>

#include <QApplication>
#include <ostream>

#include "toolkit/qt/colours.h"

namespace keyloom::toolkit::qt {
namespace {

struct ColourCase {
    Colour colour;
    QColor expected;
};

// Without it GoogleTest prints the case's bytes, QColor's padding among them.
void PrintTo(const ColourCase& testCase, std::ostream* out) {
    *out << std::hex << "0x" << testCase.colour << " as " << testCase.expected.name().toStdString();
}

class RgbColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(RgbColourTest, ReadsBlueGreenRedFromTheLowBytes) {
    EXPECT_EQ(ToQColor(GetParam().colour, QPalette()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Colours, RgbColourTest,
                         ::testing::Values(ColourCase{0x00000000, QColor(0, 0, 0)},
                                           ColourCase{0x000000FF, QColor(0xFF, 0, 0)},
                                           ColourCase{0x0000FF00, QColor(0, 0xFF, 0)},
                                           ColourCase{0x00FF0000, QColor(0, 0, 0xFF)},
                                           ColourCase{0x00C0E0F0, QColor(0xF0, 0xE0, 0xC0)},
                                           ColourCase{0x00FFFFFF, QColor(0xFF, 0xFF, 0xFF)}));

struct SystemCase {
    Colour colour;
    QPalette::ColorRole role;
};

class SystemColourTest : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemColourTest, TakesSystemColoursFromThePalette) {
    // Every role a colour of its own, so that a wrong role cannot pass.
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        palette.setColor(static_cast<QPalette::ColorRole>(role), QColor(role * 9, 255 - role, 7));
    }
    EXPECT_EQ(ToQColor(GetParam().colour, palette), palette.color(GetParam().role));
}

INSTANTIATE_TEST_SUITE_P(Colours, SystemColourTest,
                         ::testing::Values(SystemCase{kWindowTextColour, QPalette::WindowText},
                                           SystemCase{0x80000005, QPalette::Base},
                                           SystemCase{0x8000000F, QPalette::Button},
                                           SystemCase{0x80000012, QPalette::ButtonText},
                                           SystemCase{0x8000000D, QPalette::Highlight},
                                           SystemCase{0x8000000E, QPalette::HighlightedText},
                                           SystemCase{0x8000003F, QPalette::WindowText}));

}  // namespace
}  // namespace keyloom::toolkit::qt
