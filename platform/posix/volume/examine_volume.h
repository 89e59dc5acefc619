#pragma once

#include "platform/posix/volume/volume_facts.h"

namespace keyloom::posix {

// Looks at the paths and the device of one mount and says what it found. Any of its calls may
// wait as long as the file system's server does, for good when it is gone: only the volume
// probe makes them, never the program.
VolumeFacts ExamineVolume(const VolumeQuestion& question);

}  // namespace keyloom::posix
