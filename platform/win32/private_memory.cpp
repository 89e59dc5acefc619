#include "platform/private_memory.h"

#include <windows.h>

// Kernel32's since Windows Vista. Declared here: MinGW-w64's werapi.h does not compile as C++
// (it uses types it never defines).
extern "C" HRESULT WINAPI WerSetFlags(DWORD flags);

namespace keyloom {
namespace {

// WER_FAULT_REPORTING_FLAG_NOHEAP.
constexpr DWORD kReportWithoutHeap = 1;

}  // namespace

// Windows Error Reporting leaves the heap, where the texts of the boxes and the password live,
// out of the dumps it makes of this process. That is as far as Windows 7 lets a program go on
// its own: excluding memory blocks came with Windows 10, excluding the whole program writes to
// the registry, and any process of the same user may still read this one's memory.
void KeepMemoryPrivate() {
    WerSetFlags(kReportWithoutHeap);
}

}  // namespace keyloom
