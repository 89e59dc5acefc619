#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

using MessageBoxTest = WindowTest;

TEST_F(MessageBoxTest, ShowsThePlainTextWithOneOkButtonAndNoIcon) {
    bool seen = false;
    const auto watch = WhenModal([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->text(), "Enter a <b>name</b> & a number.");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        // The caption is the program's title, as the program handed it to the backend.
        EXPECT_EQ(box->windowTitle(), "Loomtest");
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    });
    backend.ShowMessage(u"Enter a <b>name</b> & a number.");
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MessageBoxTest, EnterAndEscapeCloseItToo) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        bool seen = false;
        const auto watch = WhenModal([&](QWidget& modal) {
            seen = true;
            QTest::keyClick(&modal, key);
        });
        backend.ShowMessage(u"Nothing to show.");
        EXPECT_TRUE(seen) << key;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << key;
    }
}

}  // namespace
}  // namespace keyloom::toolkit::qt
