#pragma once

#include "toolkit/backend.h"

// The Qt backend is built as a module of its own that the program loads only when it opens its
// first window, so that the command line, which opens none, starts without mapping Qt and the
// libraries it needs. This is the module's one entry point: a new backend with the
// QApplication it needs, owned by the caller; null, with the reason on standard error, when
// there is no display to open windows on.
extern "C" __attribute__((visibility("default"))) keyloom::toolkit::Backend*
keyloom_new_qt_backend();

// The name the loader looks the entry point up by.
inline constexpr char kQtModuleEntry[] = "keyloom_new_qt_backend";
