# 32-bit Windows, the system the program was first made for. Its programs cannot run here.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
