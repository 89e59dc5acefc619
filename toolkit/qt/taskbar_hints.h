#pragma once

#include <QWidget>

namespace keyloom::toolkit::qt {

// Keeps a top-level widget out of the taskbar and the pager. Qt has no call for it, and on X11
// gives a parentless tool window a utility type but no skip-taskbar state, so the state goes on
// the X window before it is first mapped. Platforms other than X11 are left alone.
void KeepOutOfTaskbar(QWidget& window);

}  // namespace keyloom::toolkit::qt
