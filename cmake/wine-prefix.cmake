# Wine's prefix made ready before any Windows test runs: on a fresh system the
# first program Wine starts has it create the prefix, and a program started
# meanwhile may end with status 1. wineboot creates and updates it, and
# wineserver --wait returns once every process of the prefix has ended. Then a
# server that outlives each program by a minute: by default it ends 3 seconds
# after the last, and a test program that connects just as it ends fails
# ("wine client error: recvmsg: Connection reset by peer").
#   cmake -DWINE=wine -P wine-prefix.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${WINE} wineboot --init RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wineboot --init ended with status ${status}")
endif()
execute_process(COMMAND wineserver --wait RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wineserver --wait ended with status ${status}")
endif()
execute_process(COMMAND wineserver -k)
# Its own output to files, not pipes: the server runs on in the background.
execute_process(COMMAND wineserver -p60 RESULT_VARIABLE status
                OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wineserver -p60 ended with status ${status}")
endif()
