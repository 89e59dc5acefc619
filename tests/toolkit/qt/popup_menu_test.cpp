#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <array>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

const std::array kMenu{MenuEntryLayout{.name = "mnuAbout", .caption = "About Keyloom"},
                       MenuEntryLayout{.name = "mnuSep", .caption = "-"},
                       MenuEntryLayout{.name = "mnuHelp", .caption = "Help"},
                       MenuEntryLayout{.name = "mnuExit", .caption = "Save & Exit"}};

using PopupMenuTest = WindowTest;

// What it returns is the contract's; here, where Qt puts it and that it is gone once closed.
TEST_F(PopupMenuTest, OpensAtTheClientPointAndClosesWithoutAChoice) {
    const auto window = Build({}, kMenu);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TopLevel(kWindow)));
    QPoint corner;
    const auto watch = WhenPopup([&](QWidget& popup) {
        corner = popup.geometry().topLeft();
        QTest::keyClick(&popup, Qt::Key_Escape);
    });
    window->PopupMenu(300, 450);
    EXPECT_EQ(corner, Client(*TopLevel(kWindow))->mapToGlobal(QPoint(Pixels(300), Pixels(450))));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(PopupMenuTest, EntriesHaveNoAccessKeysShortcutsOrIcons) {
    const auto window = Build({}, kMenu);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TopLevel(kWindow)));
    std::vector<std::string> faults;
    const auto watch = WhenPopup([&](QWidget& popup) {
        for (const QAction* action : popup.actions()) {
            if (!QKeySequence::mnemonic(action->text()).isEmpty() ||
                !action->shortcut().isEmpty() || !action->icon().isNull()) {
                faults.push_back(action->text().toStdString());
            }
        }
        // The first letter of an entry chooses nothing.
        QTest::keyClick(&popup, Qt::Key_S);
        QTest::keyClick(&popup, Qt::Key_A);
        popup.close();
    });
    EXPECT_EQ(window->PopupMenu(0, 0), std::nullopt);
    EXPECT_TRUE(faults.empty());
}

TEST_F(PopupMenuTest, KeyboardChoiceSkipsTheSeparator) {
    const auto window = Build({}, kMenu);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TopLevel(kWindow)));
    const auto watch = WhenPopup([](QWidget& popup) {
        QTest::keyClick(&popup, Qt::Key_Down);
        QTest::keyClick(&popup, Qt::Key_Down);
        QTest::keyClick(&popup, Qt::Key_Return);
    });
    EXPECT_EQ(window->PopupMenu(0, 0), "mnuHelp");
}

TEST_F(PopupMenuTest, AMenuOfNothingToChooseDoesNotPopUp) {
    const std::array separators{MenuEntryLayout{.name = "mnuSep", .caption = "-"}};
    for (const std::span<const MenuEntryLayout> menu :
         {std::span<const MenuEntryLayout>(), std::span<const MenuEntryLayout>(separators)}) {
        const auto window = Build({}, menu);
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(TopLevel(kWindow)));
        bool popupShown = false;
        const auto watch = WhenPopup([&](QWidget& popup) {
            popupShown = true;
            popup.close();
        });
        EXPECT_EQ(window->PopupMenu(0, 0), std::nullopt);
        EXPECT_FALSE(popupShown) << menu.size();
    }
}

TEST_F(PopupMenuTest, AWindowDestroyedWhileItsMenuIsUpGetsNoChoice) {
    const std::array controls{
        ControlLayout{.name = "tmrClose", .kind = ControlKind::Timer, .interval = 50}};
    auto window = Build(controls, kMenu);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TopLevel(kWindow)));
    events.then = [&](const std::string&) { window.reset(); };
    bool popupShown = false;
    const auto watch = WhenPopup([&](QWidget&) { popupShown = true; });
    NativeWindow* raw = window.get();
    EXPECT_EQ(raw->PopupMenu(0, 0), std::nullopt);
    EXPECT_TRUE(popupShown);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(events.Named("tick").size(), 1u);
}

}  // namespace
}  // namespace keyloom::toolkit::qt
