#include "toolkit/qt/qt_backend.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

#include "toolkit/program_fault.h"
#include "toolkit/qt/accessible_client.h"
#include "toolkit/qt/qt_text.h"
#include "toolkit/qt/qt_window.h"

namespace keyloom::toolkit::qt {

QtBackend::QtBackend(const ProgramWords& words) : title_(ToQString(words.title)) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        throw ProgramFault("the Qt toolkit needs a QApplication");
    }
    // The shared code ends the program when its last window is unloaded, never Qt.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallClientAccessibility();
    // No program-wide icon: Qt would give it to every window that has none of its own, and only
    // the windows whose layouts name an icon show one.
}

QtBackend::~QtBackend() {
    // Widgets of windows destroyed inside their own events, when no event loop ran after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<NativeWindow> QtBackend::BuildWindow(const WindowLayout& layout,
                                                     WindowEvents& events) {
    return std::make_unique<QtWindow>(layout, events, state_);
}

void QtBackend::CopySecret(std::u16string_view text, std::chrono::milliseconds keepFor) {
    if (!state_.quit) {
        clipboard_.Copy(ToQString(text), keepFor);
    }
}

void QtBackend::ShowMessage(std::u16string_view text) {
    if (state_.quit) {
        return;
    }
    // Owned by the window whose handler shows it, else by the active one, as on Windows: the
    // window manager puts an owned box over its owner. An owner destroyed while the box is open
    // takes the box with it, so the box is not the stack's.
    const QPointer<QWidget> active = QApplication::activeWindow();
    QWidget* const owner = state_.handling ? state_.handling.data() : active.data();
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::NoIcon, title_, ToQString(text), QMessageBox::Ok, owner);
    // A message is shown as it is written, never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    delete box.data();
    // The window that was active before the box is active again, with the focus on its control
    // as it was, as Windows does for a box's owner: not every window manager activates a window
    // when the box over it closes, and Qt's offscreen platform never does.
    if (active != nullptr && active->isVisible() && !state_.quit) {
        active->activateWindow();
    }
}

int QtBackend::Run() {
    // An event loop started after Quit would never end.
    if (state_.quit) {
        return 0;
    }
    return QApplication::exec();
}

void QtBackend::Quit() {
    state_.quit = true;
    // Outside every event loop Qt would instead make the next one, a menu's or a message box's,
    // end before it began.
    if (QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(0);
    }
}

}  // namespace keyloom::toolkit::qt
