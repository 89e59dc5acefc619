#include "toolkit/qt/qt_backend.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "toolkit/program_fault.h"
#include "toolkit/qt/accessible_client.h"
#include "toolkit/qt/qt_text.h"
#include "toolkit/qt/qt_window.h"

namespace keyloom::toolkit::qt {

QtBackend::QtBackend() {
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
    return std::make_unique<QtWindow>(layout, events, quit_);
}

void QtBackend::CopySecret(std::u16string_view text, std::chrono::milliseconds keepFor) {
    if (!quit_) {
        clipboard_.Copy(ToQString(text), keepFor);
    }
}

void QtBackend::ShowMessage(std::u16string_view text) {
    if (quit_) {
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, "Keyloom", ToQString(text), QMessageBox::Ok);
    // A message is shown as it is written, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

int QtBackend::Run() {
    // An event loop started after Quit would never end.
    if (quit_) {
        return 0;
    }
    return QApplication::exec();
}

void QtBackend::Quit() {
    quit_ = true;
    // Outside every event loop Qt would instead make the next one, a menu's or a message box's,
    // end before it began.
    if (QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(0);
    }
}

}  // namespace keyloom::toolkit::qt
