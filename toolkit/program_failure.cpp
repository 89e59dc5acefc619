#include "toolkit/program_failure.h"

#include <new>

namespace keyloom::toolkit {

// By the time `show` runs, the unwinding has destroyed the program's windows and freed what they
// held, so that the message can be shown even after a lack of memory.
int EndOnException(const std::function<int()>& program, const std::function<void(Failure)>& show) {
    try {
        return program();
    } catch (const std::bad_alloc&) {
        show(Failure::OutOfMemory);
    } catch (...) {
        show(Failure::Other);
    }
    return 1;
}

}  // namespace keyloom::toolkit
