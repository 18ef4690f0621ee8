# Wine's prefix made ready before any Windows test runs: on a fresh system the
# first program Wine starts has it create the prefix, and a program started
# meanwhile may end with status 1. wineboot creates and updates it, and
# wineserver --wait returns once every process of the prefix has ended.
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
