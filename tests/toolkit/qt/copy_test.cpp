#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <array>
#include <chrono>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

using namespace std::chrono_literals;

const std::array kControls{
    ControlLayout{.name = "txtName", .kind = ControlKind::TextBox, .width = 900, .height = 300},
    ControlLayout{
        .name = "cmdOK", .kind = ControlKind::Button, .width = 900, .height = 300, .text = "OK"},
    ControlLayout{.name = "lblPlain", .width = 900, .height = 300, .text = "not to copy"},
    ControlLayout{.name = "lblResult",
                  .width = 900,
                  .height = 300,
                  .text = "102149qj",
                  .clipboardSeconds = 30},
};

class CopyTest : public WindowTest {
  protected:
    void SetUp() override {
        window = Build(kControls);
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(TopLevel(kWindow)));
        QApplication::clipboard()->setText("before");
    }

    // Chooses the first entry of the label's context menu as it pops up.
    void ChooseFromContextMenu(std::string_view label) {
        const auto watch = WhenPopup([&](QWidget& popup) {
            auto& menu = dynamic_cast<QMenu&>(popup);
            QTest::mouseClick(&menu, Qt::LeftButton, {},
                              menu.actionGeometry(menu.actions().front()).center());
        });
        auto* widget = Control<QLabel>(label);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &event);
    }

    std::unique_ptr<NativeWindow> window;
};

// What the context menu offers and asks for is the contract's; here, that Qt copies nothing itself.
TEST_F(CopyTest, CopyFromTheContextMenuLeavesTheClipboardToTheProgram) {
    ChooseFromContextMenu("lblResult");
    ASSERT_EQ(events.Named("copy"), std::vector<std::string>{"lblResult"});
    EXPECT_EQ(QApplication::clipboard()->text(), "before") << "the shared code copies, not Qt";
}

TEST_F(CopyTest, OtherLabelsHaveNoContextMenu) {
    EXPECT_EQ(Control<QLabel>("lblPlain")->contextMenuPolicy(), Qt::DefaultContextMenu);
    EXPECT_EQ(Control<QLabel>("lblResult")->contextMenuPolicy(), Qt::CustomContextMenu);
}

// Whether the copy keys ask for a copy is the contract's; here, what the text box does with them.
TEST_F(CopyTest, CtrlCInATextBoxCopiesItsSelection) {
    auto* box = Control<QLineEdit>("txtName");
    box->setText("typed");
    box->setFocus();
    box->selectAll();
    QTest::keySequence(box, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "typed");
}

TEST_F(CopyTest, TheSecretIsMarkedAndTakenOffTheClipboardWhenItsTimeIsUp) {
    backend.CopySecret(u"102149qj", 50ms);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "102149qj");
    EXPECT_EQ(data->data("x-kde-passwordManagerHint"), "secret");
    EXPECT_TRUE(WaitFor([] { return QApplication::clipboard()->text().isEmpty(); }));
}

TEST_F(CopyTest, WhatTheUserCopiedSinceStays) {
    backend.CopySecret(u"102149qj", 50ms);
    QApplication::clipboard()->setText("copied since");
    QTest::qWait(200);
    EXPECT_EQ(QApplication::clipboard()->text(), "copied since");
}

// Each copy starts the keep time again: the time of an earlier copy, of the same secret too,
// takes nothing off it, and the shorter time of a later copy ends it sooner.
TEST_F(CopyTest, EachCopyStartsTheKeepTimeAgain) {
    backend.CopySecret(u"102149qj", 50ms);
    backend.CopySecret(u"102149qj", 1h);
    QTest::qWait(300);
    EXPECT_EQ(QApplication::clipboard()->text(), "102149qj");
    backend.CopySecret(u"102149qj", 50ms);
    EXPECT_TRUE(WaitFor([] { return QApplication::clipboard()->text().isEmpty(); }));
}

TEST(SecretClipboardEnd, TheSecretGoesWithTheToolkit) {
    {
        QtBackend backend{kTestWords};
        backend.CopySecret(u"102149qj", 1h);
        EXPECT_EQ(QApplication::clipboard()->text(), "102149qj");
    }
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

}  // namespace
}  // namespace keyloom::toolkit::qt
