#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "qt_test_support.h"
#include "toolkit/qt/fonts.h"

namespace keyloom::toolkit::qt {
namespace {

TEST(FontTest, EmptyFaceKeepsTheWindowDefault) {
    QFont base("DejaVu Serif", 11);
    base.setItalic(true);
    EXPECT_EQ(ToQFont(Font{}, base), base);
    const QFont sized = ToQFont(Font{.points = 14, .bold = true}, base);
    EXPECT_EQ(sized.families(), base.families());
    EXPECT_DOUBLE_EQ(sized.pointSizeF(), 14);
    EXPECT_TRUE(sized.bold());
    EXPECT_TRUE(sized.italic());
}

class ClassicFaceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ClassicFaceTest, FallsBackToAnInstalledSansFace) {
    const QFont font =
        ToQFont(Font{.face = GetParam(), .points = 8.25, .bold = true}, QApplication::font());
    EXPECT_EQ(font.families().front(), GetParam());
    EXPECT_TRUE(font.families().contains("Liberation Sans"));
    EXPECT_EQ(font.styleHint(), QFont::SansSerif);
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
    EXPECT_TRUE(font.bold());
    const QString resolved = QFontInfo(font).family();
    EXPECT_TRUE(resolved == "Liberation Sans" || resolved == "DejaVu Sans" || resolved == "Arial")
        << resolved.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faces, ClassicFaceTest, ::testing::Values("MS Sans Serif", "Arial"));

TEST(FontTest, OtherFacesAreAskedForByName) {
    const QFont font = ToQFont(Font{.face = "Liberation Mono", .points = 10}, QApplication::font());
    EXPECT_EQ(font.families(), QStringList{"Liberation Mono"});
    EXPECT_FALSE(font.bold());
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Mono");
}

using ControlFontTest = WindowTest;

TEST_F(ControlFontTest, ControlsWearTheirLayoutFonts) {
    const std::array controls{
        ControlLayout{.name = "lblTitle",
                      .width = 3000,
                      .height = 600,
                      .font = {.face = "MS Sans Serif", .points = 13.5, .bold = true}},
        ControlLayout{.name = "cmdOK", .kind = ControlKind::Button, .width = 1200, .height = 400}};
    const auto window = Build(controls);
    const QFont title = Control<QLabel>("lblTitle")->font();
    EXPECT_EQ(title.families().front(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(title.pointSizeF(), 13.5);
    EXPECT_TRUE(title.bold());
    EXPECT_EQ(Control<QPushButton>("cmdOK")->font(), Client(*TopLevel(kWindow))->font());
}

}  // namespace
}  // namespace keyloom::toolkit::qt
