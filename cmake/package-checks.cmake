# The Debian package checked as tests of its build (the package preset's, and
# the aarch64 and armhf presets' among their other tests): the manual pages as
# a terminal shows them, and the package, packed afresh, through lintian and
# its program through the whole session, under the target's emulator when
# cross-built.
enable_testing()
set(tests "${PROJECT_SOURCE_DIR}/tests")
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME ManPages.RenderCleanlyAndThePolishOneInItsLettersOrTheirBaseLetters
    COMMAND ${CMAKE_COMMAND} -DENGLISH=${PROJECT_SOURCE_DIR}/man/torvex.1
      -DPOLISH=${PROJECT_SOURCE_DIR}/man/pl/torvex.1 -P ${tests}/check_man_pages.cmake)
endif()
string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
add_test(NAME Package.PassesLintianAndItsProgramWritesTheWholeSession
  COMMAND ${CMAKE_COMMAND} -DCPACK_CONFIG=${PROJECT_BINARY_DIR}/CPackConfig.cmake
    -DWORK=${PROJECT_BINARY_DIR}/package-check -DEMULATOR=${emulator}
    -DINPUT=${tests}/complete_session_input.txt -DEXPECTED=${tests}/complete_session.txt
    -DCOMPARE=${tests}/compare_session.cmake -P ${tests}/check_debian_package.cmake)
set_tests_properties(Package.PassesLintianAndItsProgramWritesTheWholeSession PROPERTIES TIMEOUT 300)
