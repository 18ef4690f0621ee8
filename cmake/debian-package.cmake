# The Debian package: `cmake --workflow --preset package` builds
# build/package/torvex_<version>_amd64.deb, and the aarch64 and armhf
# workflows torvex_<version>_arm64.deb and torvex_<version>_armhf.deb beside
# their builds.

# Debian's documentation folder holds the licence as a machine-readable
# copyright file, and the changelog compressed like the manual pages.
set(changelog "${PROJECT_BINARY_DIR}/changelog.gz")
add_custom_command(
  OUTPUT "${changelog}"
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" "${PROJECT_SOURCE_DIR}/packaging/changelog"
          "${changelog}"
  DEPENDS "${PROJECT_SOURCE_DIR}/packaging/changelog"
  VERBATIM)
add_custom_target(torvex_changelog ALL DEPENDS "${changelog}")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${changelog}"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvex)
set(CPACK_PACKAGE_VENDOR "The TORVEX authors")
set(CPACK_PACKAGE_CONTACT "The TORVEX authors <torvex@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(CMAKE_CROSSCOMPILING)
  # Debian's name of the target architecture. CPack would run dpkg-shlibdeps
  # for this machine's architecture; at packaging time
  # debian-cross-depends.cmake runs it for the target's, whose multiarch C and
  # C++ libraries name the dependencies as an installation there needs them.
  execute_process(COMMAND dpkg-architecture -t ${TORVEX_MULTIARCH} -q DEB_HOST_ARCH
                  OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${architecture})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_TORVEX_PROGRAM "${PROJECT_BINARY_DIR}/main/torvex")
  set(CPACK_TORVEX_MULTIARCH ${TORVEX_MULTIARCH})
  set(CPACK_TORVEX_CROSS_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/debian-cross-depends.cmake")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(${CMAKE_CURRENT_LIST_DIR}/packing.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive calculator for complex numbers, in Polish")
# The long description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "TORVEX is a console calculator for complex numbers whose whole dialogue is
in Polish, written in plain ASCII. Numbers are typed in algebraic,
trigonometric or exponential form. It works on one number through a menu:
its parts and forms, conjugate, reciprocal, modulus and argument, sums,
differences, products and quotients, a real factor, integer powers and the
list of n-th roots. It also solves quadratic equations with complex
coefficients.

Parts are held in single precision and every operation computes in the
x87 80-bit extended format (the processor's own on x86-64, TORVEX's own
software type elsewhere), rounding each part once; the sine, cosine,
arctangent and powers are TORVEX's own and correctly rounded. Every result
is the same, bit for bit, on every machine.")
include(CPack)
