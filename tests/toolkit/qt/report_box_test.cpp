#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <array>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

class ReportBoxTest : public WindowTest {
  protected:
    void SetUp() override {
        window_ = Build(controls_);
        window_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(TopLevel(kWindow)));
        report_ = Control<QPlainTextEdit>("txtReport");
        ASSERT_NE(report_, nullptr);
    }

    std::unique_ptr<NativeWindow> window_;
    QPlainTextEdit* report_ = nullptr;

  private:
    const std::array<ControlLayout, 1> controls_{
        ControlLayout{.name = "txtReport",
                      .kind = ControlKind::ReportBox,
                      .left = 120,
                      .top = 120,
                      .width = 3000,
                      .height = 2000,
                      .text = "Drive C: 12 345 678 bytes free",
                      .foreColour = 0x00800000,
                      .backColour = 0x00E0FFFF}};
};

TEST_F(ReportBoxTest, ReadOnlyYetSelectableByMouseAndKeyboard) {
    EXPECT_TRUE(report_->isReadOnly());
    EXPECT_TRUE(report_->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_TRUE(report_->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    EXPECT_FALSE(report_->textInteractionFlags().testFlag(Qt::TextEditable));
    report_->setFocus();
    QTest::keyClicks(report_, "typed");
    QTest::keyClick(report_, Qt::Key_Backspace);
    EXPECT_EQ(window_->Text("txtReport"), u"Drive C: 12 345 678 bytes free");
}

TEST_F(ReportBoxTest, KeyboardSelectsAndCopiesTheReport) {
    QGuiApplication::clipboard()->clear();
    report_->setFocus();
    QTest::keyClick(report_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(report_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Drive C: 12 345 678 bytes free");
}

// An input method (IBus, fcitx) composes its text in the widget with the focus and commits it
// there, past the key events that read-only refuses: the report takes neither, and what was
// selected stays selected for copying.
TEST_F(ReportBoxTest, InputMethodsNeitherComposeNorCommitIntoTheReport) {
    const std::u16string report = u"Drive C: 12 345 678 bytes free";
    report_->setFocus();
    EXPECT_FALSE(report_->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(report_->inputMethodQuery(Qt::ImEnabled).toBool());
    struct Case {
        const char* title;
        QString preedit;
        QString commit;
        int replaceFrom;
        int replaceLength;
    };
    const Case cases[] = {
        {"commit", "", "typed", 0, 0},
        {"pre-edit", "\u304B", "", 0, 0},
        {"pre-edit and commit", "\u304B", "\u304B\u306A", 0, 0},
        {"commit replacing the text before", "", "x", -5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QTest::keyClick(report_, Qt::Key_A, Qt::ControlModifier);
        QInputMethodEvent event(c.preedit, {});
        event.setCommitString(c.commit, c.replaceFrom, c.replaceLength);
        QCoreApplication::sendEvent(report_, &event);
        EXPECT_EQ(window_->Text("txtReport"), report);
        EXPECT_TRUE(report_->document()->firstBlock().layout()->preeditAreaText().isEmpty());
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(report_, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "Drive C: 12 345 678 bytes free");
    }
}

TEST_F(ReportBoxTest, WrapsAtItsWidthWithAVerticalScrollBarOnly) {
    EXPECT_EQ(report_->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(report_->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(report_->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    window_->SetText("txtReport", std::u16string(400, u'W'));
    QTest::qWait(0);
    EXPECT_TRUE(report_->verticalScrollBar()->isVisible());
    EXPECT_FALSE(report_->horizontalScrollBar()->isVisible());
    EXPECT_EQ(report_->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(report_->document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_GT(report_->verticalScrollBar()->maximum(), 0);
}

TEST_F(ReportBoxTest, ColoursComeFromTheLayout) {
    EXPECT_EQ(report_->palette().color(QPalette::Text), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(report_->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE0));
    const QImage shot = report_->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), QColor(0xFF, 0xFF, 0xE0));
}

TEST_F(ReportBoxTest, TabLeavesTheReportBox) {
    EXPECT_TRUE(report_->tabChangesFocus());
    EXPECT_EQ(report_->focusPolicy(), Qt::StrongFocus);
}

}  // namespace
}  // namespace keyloom::toolkit::qt
