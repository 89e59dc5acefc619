#pragma once

namespace keyloom {

// Starts the window program that sits beside this one under the same name, keyloom.exe beside
// keyloom.com, with no arguments, and does not wait for it. False when it could not be started.
// Defined by the Windows backend only, whose console companion calls it.
bool StartWindowProgram();

}  // namespace keyloom
