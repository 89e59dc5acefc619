#pragma once

namespace keyloom::toolkit::qt {

// Keeps the toolkit from starting a session bus of its own. Without an address to reach one,
// libdbus runs dbus-launch, which writes under ~/.dbus and leaves a bus daemon running after the
// program has ended. A program that writes nothing runs without a bus instead: nothing it does
// needs one, and a screen reader that could use it has no bus to talk over either. Called before
// the toolkit starts; a bus that the session has is used as before.
void RefuseToStartSessionBus();

}  // namespace keyloom::toolkit::qt
