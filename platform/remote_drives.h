#pragma once

#include <chrono>

namespace keyloom {

// How long one report waits, in all, for the drives of file systems served over a network (or
// by another process) to answer, however many of them there are. A drive that has not answered
// by then reads as one without a medium, so a server that is gone never freezes the window.
inline constexpr std::chrono::milliseconds kRemoteDriveDeadline{1000};

}  // namespace keyloom
