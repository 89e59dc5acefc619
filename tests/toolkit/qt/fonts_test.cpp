#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <cmath>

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

QFont Sized(const char* family, bool bold) {
    QFont font(family);
    font.setPointSizeF(8);
    font.setBold(bold);
    return font;
}

double AlphabetWidth(const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance("abcdefghijklmnopqrstuvwxyz");
}

// Lines that a text takes when wrapped at the given width.
int WrappedLines(const QFont& font, const QString& text, double width) {
    const QFontMetricsF metrics(font);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap, text);
    return static_cast<int>(std::lround(bounds.height() / metrics.lineSpacing()));
}

// Liberation Sans has Arial's widths, which the layouts are measured in; DejaVu Sans, the face a
// machine without it falls back to, is wider.
class ArialWidthsTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        ASSERT_EQ(QFontInfo(Twin()).family(), "Liberation Sans");
        ASSERT_EQ(QFontInfo(Wide()).family(), "DejaVu Sans");
    }
    QFont Twin() const { return Sized("Liberation Sans", GetParam()); }
    QFont Wide() const { return Sized("DejaVu Sans", GetParam()); }
};

TEST_P(ArialWidthsTest, AFaceWithArialsWidthsIsLeftAsItIs) {
    EXPECT_EQ(WithArialWidths(Twin()), Twin());
}

TEST_P(ArialWidthsTest, AWiderFaceIsNarrowedToArialsWidths) {
    const QFont narrowed = WithArialWidths(Wide());
    EXPECT_LT(narrowed.stretch(), 100);
    EXPECT_LE(AlphabetWidth(narrowed), AlphabetWidth(Twin()) * 1.02);
    EXPECT_GE(AlphabetWidth(narrowed), AlphabetWidth(Twin()) * 0.95);
    // A notice laid out in two lines of 297 pixels at Arial's widths keeps them.
    const QString notice =
        "If you have any problems while running Keyloom or you have a bug to report please "
        "email the below address:";
    EXPECT_EQ(WrappedLines(Twin(), notice, 297), 2);
    EXPECT_EQ(WrappedLines(Wide(), notice, 297), 3);
    EXPECT_EQ(WrappedLines(narrowed, notice, 297), 2);
}

INSTANTIATE_TEST_SUITE_P(RegularAndBold, ArialWidthsTest, ::testing::Bool());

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
