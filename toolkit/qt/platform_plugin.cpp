#include "toolkit/qt/platform_plugin.h"

#include <cstdlib>

namespace keyloom::toolkit::qt {
namespace {

bool IsSet(const char* name) {
    const char* const value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool UseX11Plugin() {
    return IsSet("DISPLAY") && !IsSet("QT_QPA_PLATFORM");
}

}  // namespace keyloom::toolkit::qt
