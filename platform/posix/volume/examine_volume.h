#pragma once

#include "platform/posix/volume/volume_facts.h"

namespace keyloom::posix {

// Look at one mount and say what they found: its mount point (a record of the part kPlace),
// and its source and device (kDevice). Any of their calls may wait as long as the file system's
// server does, for good when it is gone: only the volume probe makes them, never the program.
VolumeFacts ExaminePlace(const VolumeQuestion& question);
VolumeFacts ExamineDevice(const VolumeQuestion& question);

}  // namespace keyloom::posix
