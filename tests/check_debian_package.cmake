# A Debian package of TORVEX, packed afresh into a folder of its own:
#   cmake -DCPACK_CONFIG=build/CPackConfig.cmake -DWORK=folder [-DEMULATOR=qemu|-L|sysroot]
#     -DINPUT=... -DEXPECTED=... -DCOMPARE=compare_session.cmake -P check_debian_package.cmake
# lintian finds neither an error nor a warning (it reads a package of any
# architecture), and the program, unpacked but never installed, writes the
# whole session exactly, run here or under the target's emulator.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/pack_afresh.cmake")
pack_afresh("torvex_*.deb" package)

execute_process(COMMAND lintian --fail-on error,warning "${package}"
                OUTPUT_VARIABLE findings ERROR_VARIABLE findings RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian finds in ${package}:\n${findings}")
endif()

execute_process(COMMAND dpkg-deb -x "${package}" "${WORK}/unpacked" COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${CMAKE_COMMAND} "-DEMULATOR=${EMULATOR}" -DLINE_END=LF
          -DPROGRAM=${WORK}/unpacked/usr/bin/torvex -DINPUT=${INPUT} -DEXPECTED=${EXPECTED}
          -P "${COMPARE}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the packaged program did not write the whole session exactly")
endif()
get_filename_component(name "${package}" NAME)
message(STATUS "${name}: lintian finds nothing; its program writes the whole session")
