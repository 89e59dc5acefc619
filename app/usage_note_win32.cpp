#include "app/usage_note.h"

namespace keyloom {

// keyloom.exe is a program of the window subsystem, which a prompt does not wait for; the
// console program keyloom.com beside it is found first, since PATHEXT lists .COM before .EXE.
std::string_view UsageNote() {
    return "\r\n"
           "At a cmd or PowerShell prompt type 'keyloom' with the option: that runs "
           "keyloom.com,\r\n"
           "which the prompt waits for. keyloom.exe, the window program, refuses --password at\r\n"
           "a prompt, which would read the same typed lines.\r\n";
}

}  // namespace keyloom
