# Read by cpack before it makes each package. A Debian package installs under /usr, and what the
# build wrote of its places (the plug-in's folder the program looks in, the paths in the manual
# page) holds only for the prefix it was configured with: so the tree must be configured for /usr.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_SPINVANE_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "The Debian package is made from a build configured with "
    "CMAKE_INSTALL_PREFIX=/usr, not ${CPACK_SPINVANE_INSTALL_PREFIX}: scripts/build-package "
    "makes one (the package preset).")
endif()
