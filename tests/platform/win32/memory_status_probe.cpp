#include <windows.h>

#include <cstdio>

// Prints GlobalMemoryStatusEx's answer as it comes, "load L total T free F" (per cent, bytes,
// bytes), for the check of the 32-bit report: where the report shows no memory figures, this
// says whether the system's answer contradicted itself or the program dropped a sound one.
int main() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) {
        std::fprintf(stderr, "memory_status_probe: GlobalMemoryStatusEx failed: error %lu\n",
                     GetLastError());
        return 1;
    }
    std::printf("load %lu total %llu free %llu\n", status.dwMemoryLoad, status.ullTotalPhys,
                status.ullAvailPhys);
    return 0;
}
