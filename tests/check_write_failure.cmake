# torvex.exe writing to a full disk, run by the emulator (Wine):
#   cmake -DEMULATOR=wine -DPROGRAM=torvex.exe -P check_write_failure.cmake
# It must end with status 1 and say why in one line on standard error.
cmake_minimum_required(VERSION 3.25)
file(WRITE "${PROGRAM}.enter" "\n")
execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}"
  INPUT_FILE "${PROGRAM}.enter"
  OUTPUT_FILE /dev/full
  ERROR_VARIABLE error
  RESULT_VARIABLE status)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the program ended with status ${status}, not 1")
endif()
set(expected "torvex: nie mozna pisac na standardowe wyjscie: No space left on device\n")
if(NOT error STREQUAL expected)
  message(FATAL_ERROR "standard error was \"${error}\", not \"${expected}\"")
endif()
