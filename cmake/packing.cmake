# What every package of TORVEX sets before include(CPack), so that what it
# packs depends on the sources alone: one time for every file (CPack reads
# SOURCE_DATE_EPOCH, which before-packing.cmake sets from the build's), and
# the modes of folders and of a .deb's members as they should be, whatever the
# umask of the one who packs.
include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)
set(CPACK_TORVEX_SOURCE_DATE_EPOCH "${TORVEX_SOURCE_DATE_EPOCH}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/before-packing.cmake")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/staged-folders.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/packed-members.cmake")
