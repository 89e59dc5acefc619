#pragma once

#include "toolkit/backend.h"
#include "toolkit/program_words.h"

// The Qt backend is built as a module of its own that the program loads only when it opens its
// first window, so that the command line, which opens none, starts without mapping Qt and the
// libraries it needs. This is the module's one entry point: a new backend with the
// QApplication it needs, owned by the caller and speaking the program's words; null, with the
// reason on standard error, when there is no display to open windows on.
extern "C" __attribute__((visibility("default"))) keyloom::toolkit::Backend* keyloom_new_qt_backend(
    const keyloom::toolkit::ProgramWords& words);

// The build the module was made by, the same text in the program that was built with it: the
// program calls its entry point only when the two agree, since it calls through the toolkit's
// classes as it knows them.
extern "C" __attribute__((visibility("default"))) const char keyloom_qt_module_tag[];

// The names the loader looks the entry point and the tag up by.
inline constexpr char kQtModuleEntry[] = "keyloom_new_qt_backend";
inline constexpr char kQtModuleTag[] = "keyloom_qt_module_tag";
