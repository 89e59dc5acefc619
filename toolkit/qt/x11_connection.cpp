#include "toolkit/qt/x11_connection.h"

#include <QGuiApplication>

namespace keyloom::toolkit::qt {

xcb_connection_t* X11Connection() {
    // The offscreen platform answers as X11 too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != "xcb" || x11 == nullptr) {
        return nullptr;
    }
    return x11->connection();
}

}  // namespace keyloom::toolkit::qt
