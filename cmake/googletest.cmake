# GoogleTest and GMock: Debian's packages here, and for the cross builds
# (Windows, aarch64) the sources that Debian's googletest package installs,
# compiled with the rest.
if(CMAKE_CROSSCOMPILING)
  set(TORVEX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TORVEX_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

