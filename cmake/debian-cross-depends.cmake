# Run by CPack before it makes a cross-built Debian package: the program's
# dependencies from dpkg-shlibdeps, told the target's architecture, so that
# they read as they would for a package built on the target itself.
set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${work}/debian")
file(WRITE "${work}/debian/control" "Source: torvex\n\nPackage: torvex\nArchitecture: any\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DEB_HOST_ARCH=${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}
          DEB_HOST_MULTIARCH=${CPACK_TORVEX_MULTIARCH}
          dpkg-shlibdeps -O "-e${CPACK_TORVEX_PROGRAM}"
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE substitution ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
if(NOT substitution MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps gave no dependencies for ${CPACK_TORVEX_PROGRAM}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
