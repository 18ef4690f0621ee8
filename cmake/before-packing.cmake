# Run by CPack before it packs: the files' times are the build's one time, and
# a cross-built Debian package takes its dependencies from the target's
# libraries.
if(NOT "${CPACK_TORVEX_SOURCE_DATE_EPOCH}" STREQUAL "" AND "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  # CPack stamps every archived file, and the archive itself, with this time.
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TORVEX_SOURCE_DATE_EPOCH}")
endif()
# A zip stores its files' times as local times without a zone: they are
# written as UTC's, whatever the packer's zone.
set(ENV{TZ} UTC)
if(CPACK_TORVEX_CROSS_DEPENDS)
  include("${CPACK_TORVEX_CROSS_DEPENDS}")
endif()
