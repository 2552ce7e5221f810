# Cross build for 64-bit Windows with the mingw-w64 toolchain (the posix
# thread model, which the C++ library's threads and locks need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RINGMEND_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RINGMEND_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RINGMEND_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${RINGMEND_MINGW_PREFIX}-windres)

# Libraries and headers come from the target's tree only; programs run here.
set(CMAKE_FIND_ROOT_PATH /usr/${RINGMEND_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
