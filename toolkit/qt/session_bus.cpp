#include "toolkit/qt/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace keyloom::toolkit::qt {
namespace {

// libdbus looks for a session's bus where systemd puts it when no address is set.
bool SessionHasBusSocket() {
    const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return false;
    }
    struct stat socket {};
    return stat((std::string(runtime) + "/bus").c_str(), &socket) == 0 && S_ISSOCK(socket.st_mode);
}

}  // namespace

void RefuseToStartSessionBus() {
    const char* const address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if ((address != nullptr && *address != '\0') || SessionHasBusSocket()) {
        return;
    }
    // An address of no transport: libdbus refuses to connect to it and starts nothing.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace keyloom::toolkit::qt
