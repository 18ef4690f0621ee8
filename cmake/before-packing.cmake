# Run by CPack before it packs: the files' times are the build's one time, and
# a cross-built Debian package takes its dependencies from the target's
# libraries.
if(NOT CPACK_TORVEX_SOURCE_DATE_EPOCH STREQUAL "" AND "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  # CPack stamps every archived file, and the archive itself, with this time.
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TORVEX_SOURCE_DATE_EPOCH}")
endif()
if(CPACK_TORVEX_CROSS_DEPENDS)
  include("${CPACK_TORVEX_CROSS_DEPENDS}")
endif()
