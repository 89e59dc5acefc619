#pragma once

#include <chrono>

namespace keyloom {

// How long one report waits, in all, for the drives that may never answer to do so, however
// many of them there are: on Windows the network drives, on Linux every drive, since any path
// may lead through a file system whose server is gone. A drive that has not answered by then
// reads as one without a medium, so a server that is gone never freezes the window.
inline constexpr std::chrono::milliseconds kRemoteDriveDeadline{1000};

}  // namespace keyloom
