# Runs the Windows test programs here under wine, in a wine prefix of the build
# tree's own, so that no user settings and no other build share it.
find_program(RINGMEND_WINE wine)
if(NOT RINGMEND_WINE)
  message(WARNING "wine not found: the Windows tests are built but cannot run here")
  return()
endif()

set(RINGMEND_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
# No debug chatter, and no offer to install .NET or a browser engine: the
# programs need neither.
set(RINGMEND_WINE_ENV WINEPREFIX=${RINGMEND_WINE_PREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${RINGMEND_WINE_ENV} ${RINGMEND_WINE})

# The prefix is made once, by the build, before any test runs: wine processes
# that start together in a fresh prefix race to create it. Waiting for the
# wine server to end makes sure the prefix is written whole.
find_program(RINGMEND_WINESERVER wineserver)
set(wait_for_server)
if(RINGMEND_WINESERVER)
  set(wait_for_server COMMAND ${CMAKE_COMMAND} -E env ${RINGMEND_WINE_ENV} ${RINGMEND_WINESERVER} --wait)
endif()
add_custom_command(
  OUTPUT ${RINGMEND_WINE_PREFIX}/system.reg
  COMMAND ${CMAKE_COMMAND} -E env ${RINGMEND_WINE_ENV} ${RINGMEND_WINE} wineboot --init
  ${wait_for_server}
  COMMENT "Making the wine prefix for the tests"
  VERBATIM)
add_custom_target(ringmend_wine_prefix ALL DEPENDS ${RINGMEND_WINE_PREFIX}/system.reg)

# Wine shows the host's file system as drive Z:, so that the tests can read
# files outside the build (the corpus) by their host path.
set(RINGMEND_HOST_ROOT Z:)
