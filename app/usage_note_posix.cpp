#include "app/usage_note.h"

namespace keyloom {

// A shell waits for the program whichever way it is started.
std::string_view UsageNote() {
    return {};
}

}  // namespace keyloom
