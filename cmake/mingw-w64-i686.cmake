# 32-bit Windows, the system the program was first made for.
set(CMAKE_SYSTEM_PROCESSOR i686)
# Test programs run under wine's 32-bit loader (Debian wine32:i386), in a 64-bit prefix as 64-bit
# Windows runs a 32-bit program; scripts/windows-x86-tests.sh sets that up.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
