#include "toolkit/qt/window_place.h"

#include <cmath>
#include <cstdlib>

#include "toolkit/qt/x11_connection.h"

namespace keyloom::toolkit::qt {
namespace {

// How far the window manager has moved a top-level window from where Qt believes it is: zero
// where Qt's belief is right and on platforms other than X11.
QPoint UnreportedMove(const QWidget& window) {
    xcb_connection_t* const connection = X11Connection();
    // Asking for the identifier of a window not yet made would make it.
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created)) {
        return {};
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_get_geometry_reply_t* const geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (geometry == nullptr) {
        return {};
    }
    xcb_translate_coordinates_reply_t* const origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr);
    std::free(geometry);
    if (origin == nullptr) {
        return {};
    }
    // The server counts device pixels; Qt's widgets, pixels of its scale.
    const double scale = window.devicePixelRatioF();
    const QPoint actual(static_cast<int>(std::lround(origin->dst_x / scale)),
                        static_cast<int>(std::lround(origin->dst_y / scale)));
    std::free(origin);
    return actual - window.mapToGlobal(QPoint(0, 0));
}

}  // namespace

QPoint ScreenPoint(const QWidget& widget, QPoint point) {
    return widget.mapToGlobal(point) + UnreportedMove(*widget.window());
}

}  // namespace keyloom::toolkit::qt
