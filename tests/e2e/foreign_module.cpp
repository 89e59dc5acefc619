// A window toolkit module that was not built with the program beside it: with another build's
// tag, or, without KEYLOOM_FOREIGN_TAG, with none at all. The program must call neither.
#include <cstdio>

extern "C" __attribute__((visibility("default"))) void* keyloom_new_qt_backend() {
    std::puts("the foreign module was called");
    return nullptr;
}

#ifdef KEYLOOM_FOREIGN_TAG
extern "C" __attribute__((visibility("default"))) const char keyloom_qt_module_tag[] =
    KEYLOOM_FOREIGN_TAG;
#endif
