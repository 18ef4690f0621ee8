# TORVEX_SOURCE_DATE_EPOCH: the one time that the packages' files and the
# installer carry, so that two builds of one commit pack the same bytes: the
# caller's SOURCE_DATE_EPOCH, as distributions set it, or else the time of the
# last commit. Outside a git checkout, and without git, it stays empty and the
# packers use the clock.
set(TORVEX_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if("${TORVEX_SOURCE_DATE_EPOCH}" STREQUAL "")
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE TORVEX_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
      set(TORVEX_SOURCE_DATE_EPOCH "")
    endif()
  endif()
endif()
# It is read when configuring; the release configures every build again.
