# Cross-compiling for Windows with Debian's MinGW-w64 (posix threads, for std::thread), for the
# processor that the including toolchain file has set.
set(CMAKE_SYSTEM_NAME Windows)
set(keyloom_mingw_prefix ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)

set(CMAKE_C_COMPILER ${keyloom_mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${keyloom_mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${keyloom_mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${keyloom_mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows 7 is the oldest system the program runs on: SetThreadErrorMode, which it calls, came
# with it. Built for it, the headers hide the declarations of newer calls, so most of them fail
# to compile (scripts/inspect-windows-program.sh checks what is imported); and the program's
# header tells the loader, so an older system refuses to start it.
set(keyloom_windows_minimum "-D_WIN32_WINNT=0x0601 -DWINVER=0x0601")
# Every function and variable in a section of its own, so that the linker leaves out what
# nothing calls. Set, not appended to: CMake reads a toolchain file more than once.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections ${keyloom_windows_minimum}")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections ${keyloom_windows_minimum}")
set(CMAKE_RC_FLAGS_INIT "${keyloom_windows_minimum}")
# The program needs no DLL but Windows' own: the C and C++ runtimes and winpthreads go in whole.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--gc-sections \
-Wl,--major-os-version,6,--minor-os-version,1,--major-subsystem-version,6,--minor-subsystem-version,1")
