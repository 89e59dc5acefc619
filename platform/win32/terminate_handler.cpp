#include <cstdlib>

// What ends the Windows program when an exception reaches no handler: abort, as the C++
// runtime's own handler does after printing the exception's type to standard error. A program
// of the window subsystem has no standard error to print to, and that handler brings the
// runtime's whole name demangler into the program, a sixth of its size. Defined here, linked
// into the program as an object, it stands in for the runtime's; test programs keep theirs.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
}  // namespace __gnu_cxx
