# The program, run by the emulator (Wine, or qemu with its arguments between
# "|"), when its output cannot be written:
#   cmake -DEMULATOR=wine -DPROGRAM=torvex.exe -DOUTPUT=full|full-file-system|closed-pipe
#         -P check_write_failure.cmake
# To a full disk (/dev/full, or a file on a small file system that fills), or
# to a reader that stops after 100 bytes, it must end with status 1 and say
# why in one line on standard error. The small file system is a tmpfs that
# the test mounts, which takes root; elsewhere the test says SKIPPED.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
file(WRITE "${PROGRAM}.${OUTPUT}.input" "\n1\n1 3 4\n16 100000\n")
if(OUTPUT STREQUAL "full-file-system")
  set(small "${PROGRAM}.small-file-system")
  file(MAKE_DIRECTORY "${small}")
  execute_process(COMMAND mount -t tmpfs -o size=64k tmpfs "${small}"
    RESULT_VARIABLE mounted ERROR_VARIABLE mount_error)
  if(NOT mounted EQUAL 0)
    message("SKIPPED: no small file system to fill, since mount failed: ${mount_error}")
    return()
  endif()
  execute_process(
    COMMAND ${EMULATOR} "${PROGRAM}"
    INPUT_FILE "${PROGRAM}.${OUTPUT}.input"
    OUTPUT_FILE "${small}/output.txt"
    ERROR_VARIABLE error
    RESULT_VARIABLE status)
  execute_process(COMMAND umount "${small}")
  set(reason "No space left on device")
elseif(OUTPUT STREQUAL "full")
  execute_process(
    COMMAND ${EMULATOR} "${PROGRAM}"
    INPUT_FILE "${PROGRAM}.${OUTPUT}.input"
    OUTPUT_FILE /dev/full
    ERROR_VARIABLE error
    RESULT_VARIABLE status)
  set(reason "No space left on device")
else()
  execute_process(
    COMMAND ${EMULATOR} "${PROGRAM}"
    COMMAND head -c 100
    INPUT_FILE "${PROGRAM}.${OUTPUT}.input"
    OUTPUT_QUIET
    ERROR_VARIABLE error
    RESULTS_VARIABLE statuses)
  list(GET statuses 0 status)
  set(reason "Broken pipe")
endif()
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the program ended with status ${status}, not 1")
endif()
set(expected "torvex: nie mozna pisac na standardowe wyjscie: ${reason}\n")
if(NOT error STREQUAL expected)
  message(FATAL_ERROR "standard error was \"${error}\", not \"${expected}\"")
endif()
