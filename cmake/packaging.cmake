# Installation and the packages: a .zip for Windows with the program, the
# README, the manual it links to (docs/) and the licence side by side; a
# .tar.gz and a .deb for Linux, which install the program as bin/ringmend.
if(WIN32)
  set(RINGMEND_BIN_DIR .)
  set(RINGMEND_DOC_DIR .)
else()
  include(GNUInstallDirs)
  set(RINGMEND_BIN_DIR ${CMAKE_INSTALL_BINDIR})
  set(RINGMEND_DOC_DIR ${CMAKE_INSTALL_DOCDIR})
endif()
install(TARGETS ringmend RUNTIME DESTINATION ${RINGMEND_BIN_DIR})
install(FILES README.md LICENSE DESTINATION ${RINGMEND_DOC_DIR})
install(DIRECTORY docs DESTINATION ${RINGMEND_DOC_DIR})

# The packages are Ringmend's own only when it is not built inside another project.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

set(CPACK_PACKAGE_NAME ringmend)
set(CPACK_PACKAGE_VENDOR "Ringmend developers")
set(CPACK_PACKAGE_CONTACT "Ringmend developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR "TGZ;DEB")
endif()

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Ringmend developers")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A console program for dendrochronologists: it reads a decadal file of\ntree-ring measurements or chronologies, asks for the new last year of the\nseries, and writes the changed series with a common-interval report.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The exact library versions come from dpkg-shlibdeps where it (and the file
# tool it needs) are installed; otherwise the libraries are named plainly.
find_program(RINGMEND_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(RINGMEND_FILE_TOOL file)
if(RINGMEND_DPKG_SHLIBDEPS AND RINGMEND_FILE_TOOL)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()

include(CPack)
