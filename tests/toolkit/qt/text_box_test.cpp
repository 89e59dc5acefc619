#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <array>
#include <limits>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

class TextBoxTest : public WindowTest {
  protected:
    void SetUp() override {
        window_ = Build(controls_);
        window_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(TopLevel(kWindow)));
        edit_ = Control<QLineEdit>("txtName");
        ASSERT_NE(edit_, nullptr);
    }

    std::unique_ptr<NativeWindow> window_;
    QLineEdit* edit_ = nullptr;

  private:
    const std::array<ControlLayout, 2> controls_{ControlLayout{.name = "txtName",
                                                               .kind = ControlKind::TextBox,
                                                               .width = 3000,
                                                               .height = 300,
                                                               .tabIndex = 0},
                                                 ControlLayout{.name = "cmdGo",
                                                               .kind = ControlKind::Button,
                                                               .top = 600,
                                                               .width = 1200,
                                                               .height = 400,
                                                               .text = "Go",
                                                               .tabIndex = 1}};
};

TEST_F(TextBoxTest, TypedTextIsTheTextBoxText) {
    ASSERT_EQ(QApplication::focusWidget(), edit_);
    QTest::keyClicks(edit_, "Ann Lee");
    EXPECT_EQ(window_->Text("txtName"), u"Ann Lee");
}

TEST_F(TextBoxTest, HoldsTextOfAnyLength) {
    EXPECT_EQ(edit_->maxLength(), std::numeric_limits<int>::max());
    const std::u16string longName = std::u16string(40000, u'é') + u"𝄞";
    window_->SetText("txtName", longName);
    QTest::keyClicks(edit_, "x");
    EXPECT_EQ(window_->Text("txtName").size(), longName.size() + 1);
}

}  // namespace
}  // namespace keyloom::toolkit::qt
