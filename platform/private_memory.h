#pragma once

namespace keyloom {

// Keeps what the program's memory holds (the name, the telephone number, the password) out of
// crash dumps and, where the system allows it, out of reach of the user's other processes.
// Called first thing, before anything is read or shown. Each backend folder defines it once.
void KeepMemoryPrivate();

}  // namespace keyloom
