#pragma once

#include <QPointer>
#include <QWidget>

namespace keyloom::toolkit::qt {

// What the backend shares with its windows, which it outlives: whether the toolkit has quit,
// and the window whose event is being handled, which owns the message boxes its handler shows,
// so that the window manager puts them over it.
struct BackendState {
    bool quit = false;
    QPointer<QWidget> handling;
};

}  // namespace keyloom::toolkit::qt
