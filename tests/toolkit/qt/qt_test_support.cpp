#include "qt_test_support.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace keyloom::toolkit::qt {
namespace {

constexpr int kPatienceMs = 5000;

std::unique_ptr<QObject> WhenShown(std::function<QWidget*()> find,
                                   std::function<void(QWidget&)> act) {
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(10);
    QTimer* timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, find, act] {
        if (QWidget* shown = find()) {
            timer->stop();
            act(*shown);
        }
    });
    poll->start();
    return poll;
}

}  // namespace

int Pixels(Twips twips) {
    return TwipsToPixels(twips, QGuiApplication::primaryScreen()->logicalDotsPerInch());
}

QWidget* TopLevel(std::string_view window) {
    const QString name = QString::fromUtf8(window.data(), static_cast<qsizetype>(window.size()));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name) {
            return widget;
        }
    }
    return nullptr;
}

QWidget* Client(QWidget& topLevel) {
    const auto children = topLevel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return children.size() == 1 ? children.front() : nullptr;
}

bool WaitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > kPatienceMs) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

std::unique_ptr<NativeWindow> WindowTest::Build(std::span<const ControlLayout> controls,
                                                std::span<const MenuEntryLayout> menu) {
    layout = WindowLayout{.name = kWindow,
                          .caption = "Test window",
                          .clientWidth = 6000,
                          .clientHeight = 4500,
                          .backColour = 0x00FFFFFF,
                          .placement = Placement::Stored,
                          .left = 1500,
                          .top = 1500,
                          .controls = controls,
                          .menuName = "mnuTest",
                          .menu = menu};
    return backend.BuildWindow(layout, events);
}

std::unique_ptr<QObject> WhenModal(std::function<void(QWidget&)> act) {
    return WhenShown([] { return QApplication::activeModalWidget(); }, std::move(act));
}

std::unique_ptr<QObject> WhenPopup(std::function<void(QWidget&)> act) {
    return WhenShown([] { return QApplication::activePopupWidget(); }, std::move(act));
}

}  // namespace keyloom::toolkit::qt
