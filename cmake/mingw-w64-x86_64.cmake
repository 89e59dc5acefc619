# 64-bit Windows.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# Test programs run here under wine64 (its 64-bit loader directly: the plain wine wrapper looks
# for a 32-bit one, which this kind of machine cannot run).
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
