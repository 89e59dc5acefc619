#include "toolkit/qt/taskbar_hints.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "toolkit/qt/x11_connection.h"

namespace keyloom::toolkit::qt {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

void KeepOutOfTaskbar(QWidget& window) {
    xcb_connection_t* const connection = X11Connection();
    if (connection == nullptr) {
        return;
    }
    const std::array<xcb_atom_t, 2> states{Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    // A withdrawn window's state is the client's to set; Qt merges its own into it on mapping.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()),
                        Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

}  // namespace keyloom::toolkit::qt
