#include <sys/prctl.h>

#include "platform/private_memory.h"

namespace keyloom {

// An undumpable process leaves no core dump, and its /proc files (mem, environ, maps) belong to
// root, so that no process of the same user can read or ptrace it, as password managers do.
void KeepMemoryPrivate() {
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

}  // namespace keyloom
