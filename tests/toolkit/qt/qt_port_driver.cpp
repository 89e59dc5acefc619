#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "contract/window_port_contract.h"
#include "qt_test_support.h"

namespace keyloom::toolkit::contract {
namespace {

class QtDriver final : public LivePortDriver {
  public:
    // Every message box that comes up is counted and closed.
    QtDriver() {
        messageWatch_.setInterval(10);
        QObject::connect(&messageWatch_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++messagesShown_;
                box->close();
            }
        });
        messageWatch_.start();
    }

    Backend& TheBackend() override { return backend_; }

    void Press(NativeWindow&, const WindowLayout& layout, std::string_view button) override {
        QPushButton* found = qt::Find<QPushButton>(layout.name, button);
        ASSERT_NE(found, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(found->window()));
        QTest::mouseClick(found, Qt::LeftButton);
    }

    // Qt's close, as the close box asks for it, is refused: the window stays until destroyed.
    void PressCloseBox(NativeWindow&, const WindowLayout& layout) override {
        QWidget* topLevel = qt::TopLevel(layout.name);
        ASSERT_NE(topLevel, nullptr);
        EXPECT_FALSE(topLevel->close());
        QTest::qWait(0);
    }

    bool Shown(const WindowLayout& layout) override {
        QWidget* topLevel = qt::TopLevel(layout.name);
        return topLevel != nullptr && QTest::qWaitForWindowExposed(topLevel) &&
               topLevel->isVisible();
    }

    // Qt deletes a widget whose handler is still running later: its controls may outlast it
    // until then.
    bool Gone(const WindowLayout& layout) override {
        if (qt::TopLevel(layout.name) != nullptr) {
            return false;
        }
        for (QWidget* widget : QApplication::allWidgets()) {
            for (const ControlLayout& control : layout.controls) {
                if (widget->objectName() ==
                    QString::fromUtf8(control.name.data(),
                                      static_cast<qsizetype>(control.name.size()))) {
                    return false;
                }
            }
        }
        return true;
    }

    int MessagesShown() override { return messagesShown_; }

    // Chooses with the mouse, as the user does, and cancels with Escape.
    void AnswerNextMenu(const WindowLayout&, std::optional<int> entry) override {
        shown_.clear();
        menuWatch_ = qt::WhenPopup([this, entry](QWidget& popup) {
            auto& menu = dynamic_cast<QMenu&>(popup);
            QAction* chosen = nullptr;
            int choosable = 0;
            for (QAction* action : menu.actions()) {
                if (action->isSeparator()) {
                    shown_.push_back(u"-");
                    continue;
                }
                shown_.push_back(action->text().toStdU16String() +
                                 (action->isEnabled() ? u"" : u" (off)"));
                if (action->isEnabled() && entry == choosable++) {
                    chosen = action;
                }
            }
            if (chosen != nullptr) {
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(chosen).center());
            } else {
                QTest::keyClick(&menu, Qt::Key_Escape);
            }
        });
    }

    std::optional<std::vector<std::u16string>> MenuShown() override { return shown_; }

    void Type(Key key) override {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        switch (key) {
            case Key::Tab:
                QTest::keyClick(focus, Qt::Key_Tab);
                break;
            case Key::BackTab:
                QTest::keyClick(focus, Qt::Key_Backtab);
                break;
            case Key::Space:
                QTest::keyClick(focus, Qt::Key_Space);
                break;
            case Key::Return:
                QTest::keyClick(focus, Qt::Key_Return);
                break;
            case Key::Enter:
                QTest::keyClick(focus, Qt::Key_Enter);
                break;
            case Key::Escape:
                QTest::keyClick(focus, Qt::Key_Escape);
                break;
            case Key::CopyKeys:
                QTest::keySequence(focus, QKeySequence::Copy);
                break;
        }
    }

    std::string Focused(NativeWindow&, const WindowLayout& layout) override {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || focus->window() != qt::TopLevel(layout.name)) {
            return {};
        }
        return focus->objectName().toStdString();
    }

    bool HandleEventsUntil(const std::function<bool()>& condition) override {
        return qt::WaitFor(condition);
    }

    void HandleEventsAWhile() override { QTest::qWait(200); }

    // The context menu's loop runs inside the event, as it does inside the right click.
    void OpenContextMenu(NativeWindow&, const WindowLayout& layout,
                         std::string_view control) override {
        QWidget* widget = qt::Find<QWidget>(layout.name, control);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget->window()));
        const QPoint middle = widget->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, middle, widget->mapToGlobal(middle));
        QApplication::sendEvent(widget, &event);
    }

  private:
    qt::QtBackend backend_{qt::kTestWords};
    QTimer messageWatch_;
    int messagesShown_ = 0;
    std::unique_ptr<QObject> menuWatch_;
    std::vector<std::u16string> shown_;
};

std::unique_ptr<QtDriver> MakeDriver() {
    return std::make_unique<QtDriver>();
}

INSTANTIATE_TEST_SUITE_P(Qt, WindowPortContract,
                         ::testing::Values(DriverFactory<PortDriver>{"Qt", MakeDriver}));
INSTANTIATE_TEST_SUITE_P(Qt, LiveWindowPortContract,
                         ::testing::Values(DriverFactory<LivePortDriver>{"Qt", MakeDriver}));

}  // namespace
}  // namespace keyloom::toolkit::contract
