#pragma once

#include <ostream>

#include "derive/derivation.h"

namespace keyloom {

// Readable failure messages for comparisons of derivations.
inline void PrintTo(const Password& password, std::ostream* os) {
    *os << "Password{\"" << password.text << "\"}";
}

inline void PrintTo(MissingInput missing, std::ostream* os) {
    *os << "MissingInput{\"" << MessageText(missing) << "\"}";
}

}  // namespace keyloom
