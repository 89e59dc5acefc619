#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <array>

#include "qt_test_support.h"
#include "toolkit/qt/qt_text.h"

namespace keyloom::toolkit::qt {
namespace {

struct AlignmentCase {
    Alignment alignment;
    Qt::Alignment expected;
};

class LabelAlignmentTest : public WindowTest,
                           public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(LabelAlignmentTest, ShowsPlainTextAlignedAtTheTop) {
    const std::array controls{ControlLayout{.name = "lblMarkup",
                                            .left = 120,
                                            .top = 240,
                                            .width = 3000,
                                            .height = 600,
                                            .text = "<b>Name</b> & number",
                                            .alignment = GetParam().alignment}};
    const auto window = Build(controls);
    auto* label = Control<QLabel>("lblMarkup");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), "<b>Name</b> & number");
    EXPECT_EQ(label->alignment(), GetParam().expected | Qt::AlignTop);
    EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(label->geometry(), QRect(Pixels(120), Pixels(240), Pixels(3000), Pixels(600)));
}

INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignmentTest,
                         ::testing::Values(AlignmentCase{Alignment::Left, Qt::AlignLeft},
                                           AlignmentCase{Alignment::Right, Qt::AlignRight},
                                           AlignmentCase{Alignment::Centre, Qt::AlignHCenter}));

using LabelTest = WindowTest;

TEST_F(LabelTest, BorderAndWrappingFollowTheLayout) {
    const std::array controls{
        ControlLayout{.name = "lblPlain", .width = 1500, .height = 300, .text = "Plain"},
        ControlLayout{.name = "lblBoxed",
                      .top = 600,
                      .width = 1500,
                      .height = 900,
                      .text = "Boxed and wrapped",
                      .border = true,
                      .wordWrap = true}};
    const auto window = Build(controls);
    auto* plain = Control<QLabel>("lblPlain");
    auto* boxed = Control<QLabel>("lblBoxed");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(plain->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(plain->wordWrap());
    EXPECT_EQ(boxed->frameShape(), QFrame::Box);
    EXPECT_EQ(boxed->frameShadow(), QFrame::Plain);
    EXPECT_EQ(boxed->frameWidth(), 1);
    EXPECT_TRUE(boxed->wordWrap());
}

TEST_F(LabelTest, TransparentWithoutABackColourAndFilledWithOne) {
    const std::array controls{ControlLayout{.name = "lblClear", .width = 1500, .height = 600},
                              ControlLayout{.name = "lblFilled",
                                            .left = 3000,
                                            .width = 1500,
                                            .height = 600,
                                            .foreColour = 0x00000080,
                                            .backColour = 0x0000FFFF}};
    const auto window = Build(controls);
    window->Show();
    QWidget* topLevel = TopLevel(kWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(topLevel));
    const QImage shot = Client(*topLevel)->grab().toImage();
    EXPECT_EQ(shot.pixelColor(Pixels(750), Pixels(300)), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(Pixels(3750), Pixels(300)), QColor(0xFF, 0xFF, 0x00));
    auto* filled = Control<QLabel>("lblFilled");
    EXPECT_EQ(filled->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x00));
    auto* clear = Control<QLabel>("lblClear");
    EXPECT_EQ(clear->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::WindowText));
}

TEST_F(LabelTest, NewTextIsTheLabelsText) {
    const std::array controls{
        ControlLayout{.name = "lblCount", .width = 1500, .height = 300, .text = "0"}};
    const auto window = Build(controls);
    window->SetText("lblCount", u"Zoë’s 電話 𝄞");
    EXPECT_EQ(Control<QLabel>("lblCount")->text(), ToQString(u"Zoë’s 電話 𝄞"));
}

}  // namespace
}  // namespace keyloom::toolkit::qt
