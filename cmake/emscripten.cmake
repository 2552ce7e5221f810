# The Emscripten toolchain wherever its emcc is: Debian's package puts it in
# /usr/share/emscripten, an emsdk install names its folder in EMSCRIPTEN.
if(DEFINED ENV{EMSCRIPTEN} AND EXISTS "$ENV{EMSCRIPTEN}/cmake/Modules/Platform/Emscripten.cmake")
  set(RINGMEND_EMSCRIPTEN_ROOT "$ENV{EMSCRIPTEN}")
else()
  find_program(RINGMEND_EMCC emcc REQUIRED)
  get_filename_component(RINGMEND_EMCC_REAL "${RINGMEND_EMCC}" REALPATH)
  get_filename_component(RINGMEND_EMSCRIPTEN_ROOT "${RINGMEND_EMCC_REAL}" DIRECTORY)
endif()
include("${RINGMEND_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# Debian's Emscripten finds its JavaScript optimizer, which every optimised
# link runs, only through NODE_PATH when Node.js is not Debian's own.
if(NOT DEFINED ENV{NODE_PATH} AND EXISTS /usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()
