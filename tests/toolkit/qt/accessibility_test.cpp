#include <gtest/gtest.h>

#include <QAccessible>
#include <algorithm>
#include <array>
#include <vector>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

const std::array kControls{
    ControlLayout{.name = "lblName",
                  .width = 900,
                  .height = 300,
                  .text = "Full name:",
                  .labelFor = "txtName"},
    ControlLayout{.name = "txtName",
                  .kind = ControlKind::TextBox,
                  .width = 900,
                  .height = 300,
                  .text = "typed value"},
    ControlLayout{
        .name = "cmdOK", .kind = ControlKind::Button, .width = 900, .height = 300, .text = "OK"},
    ControlLayout{
        .name = "lblResult", .width = 900, .height = 300, .accessibleDescription = "Password"},
    ControlLayout{.name = "imgIcon",
                  .kind = ControlKind::Image,
                  .width = 480,
                  .height = 480,
                  .picture = &res::kSystemInfoIcon,
                  .decorative = true},
    ControlLayout{.name = "shpFrame",
                  .kind = ControlKind::Shape,
                  .width = 900,
                  .height = 900,
                  .decorative = true},
    ControlLayout{.name = "txtReport",
                  .kind = ControlKind::ReportBox,
                  .width = 900,
                  .height = 900,
                  .text = "a long report",
                  .accessibleName = "The report"},
};

QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

class AccessibilityTest : public WindowTest {
  protected:
    AccessibilityTest() { layout.caption = "Test window"; }

    QString Name(std::string_view control) {
        return Accessible(Control<QWidget>(control))->text(QAccessible::Name);
    }
};

TEST_F(AccessibilityTest, ControlsAreNamedAsAPersonSeesThem) {
    const auto window = Build(kControls);
    struct Case {
        const char* control;
        QAccessible::Role role;
        const char* name;
    };
    const Case cases[] = {
        {"lblName", QAccessible::StaticText, "Full name:"},
        {"txtName", QAccessible::EditableText, "Full name:"},  // by its label
        {"cmdOK", QAccessible::Button, "OK"},
        {"lblResult", QAccessible::StaticText, ""},  // shows nothing yet
        {"txtReport", QAccessible::EditableText, "The report"},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* control = Accessible(Control<QWidget>(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        EXPECT_EQ(control->role(), c.role) << c.control;
        EXPECT_EQ(control->text(QAccessible::Name), c.name) << c.control;
    }
    EXPECT_EQ(Accessible(Control<QWidget>("lblResult"))->text(QAccessible::Description),
              "Password");
    EXPECT_EQ(Accessible(TopLevel(kWindow))->text(QAccessible::Name), "Test window");
}

TEST_F(AccessibilityTest, ABoxIsRelatedToTheLabelThatNamesIt) {
    const auto window = Build(kControls);
    const auto labels = Accessible(Control<QWidget>("txtName"))->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), Control<QWidget>("lblName"));
}

TEST_F(AccessibilityTest, DecorationsAreLeftOutOfTheTree) {
    const auto window = Build(kControls);
    QAccessibleInterface* client = Accessible(Client(*TopLevel(kWindow)));
    std::vector<QObject*> children;
    for (int i = 0; i < client->childCount(); ++i) {
        QAccessibleInterface* child = client->child(i);
        ASSERT_NE(child, nullptr) << i;
        EXPECT_EQ(client->indexOfChild(child), i);
        children.push_back(child->object());
    }
    const std::vector<QObject*> expected{Control<QWidget>("lblName"), Control<QWidget>("txtName"),
                                         Control<QWidget>("cmdOK"), Control<QWidget>("lblResult"),
                                         Control<QWidget>("txtReport")};
    EXPECT_EQ(children.size(), expected.size());
    for (QObject* object : expected) {
        EXPECT_NE(std::find(children.begin(), children.end(), object), children.end())
            << object->objectName().toStdString();
    }
    EXPECT_EQ(client->indexOfChild(Accessible(Control<QWidget>("shpFrame"))), -1);
}

TEST_F(AccessibilityTest, NamesFollowTheTexts) {
    const auto window = Build(kControls);
    window->SetText("lblResult", u"102149qj");
    EXPECT_EQ(Name("lblResult"), "102149qj");
    window->SetText("lblName", u"Your name:");
    window->SetText("cmdOK", u"Go");
    EXPECT_EQ(Name("lblName"), "Your name:");
    EXPECT_EQ(Name("txtName"), "Your name:");
    EXPECT_EQ(Name("cmdOK"), "Go");
}

}  // namespace
}  // namespace keyloom::toolkit::qt
