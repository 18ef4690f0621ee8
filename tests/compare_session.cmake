# The whole session through the built program, run by the emulator (Wine, or
# qemu with its arguments between "|"):
#   cmake -DEMULATOR=wine -DLINE_END=CRLF|LF -DPROGRAM=torvex.exe -DINPUT=... -DEXPECTED=... \
#     -P compare_session.cmake
# The Windows program writes its line breaks as CRLF; read as LF, its output
# must be the expected text byte for byte. Any other writes LF, and its output
# is the expected text as it stands.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
get_filename_component(input_name "${INPUT}" NAME_WE)
set(output_file "${PROGRAM}.${input_name}.output")
execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}" ignored-argument
  INPUT_FILE "${INPUT}"
  OUTPUT_FILE "${output_file}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program ended with status ${status}")
endif()
# Compared in hexadecimal, as the text would lose its carriage returns. The text
# is ASCII, so "0d" and "0a" are found only where they are whole bytes.
file(READ "${output_file}" output HEX)
file(READ "${EXPECTED}" expected HEX)
string(REPLACE "0d0a" "0a" output_with_lf "${output}")
if(LINE_END STREQUAL "CRLF" AND output_with_lf STREQUAL output)
  message(FATAL_ERROR "the output in ${output_file} has no CRLF line breaks")
endif()
if(LINE_END STREQUAL "LF" AND NOT output_with_lf STREQUAL output)
  message(FATAL_ERROR "the output in ${output_file} has a CRLF line break")
endif()
string(FIND "${output_with_lf}" "0d" stray_carriage_return)
if(NOT stray_carriage_return EQUAL -1)
  message(FATAL_ERROR "the output in ${output_file} has a carriage return outside a CRLF")
endif()
if(NOT output_with_lf STREQUAL expected)
  message(FATAL_ERROR "the output in ${output_file} differs from ${EXPECTED}")
endif()
