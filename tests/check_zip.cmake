# The Windows zip, packed afresh into a folder of its own:
#   cmake -DCPACK_CONFIG=build/CPackConfig.cmake -DWORK=folder -DOBJDUMP=objdump
#     -P check_zip.cmake
# It holds torvex-<version>-win64/ with the exe, without its debugging
# sections, and the texts with CRLF line ends throughout.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/pack_afresh.cmake")
pack_afresh("torvex-*-win64.zip" zip)
file(ARCHIVE_EXTRACT INPUT "${zip}" DESTINATION "${WORK}/unpacked")
get_filename_component(folder "${zip}" NAME_WLE)
set(folder "${WORK}/unpacked/${folder}")
file(GLOB held RELATIVE "${folder}" "${folder}/*")
list(SORT held)
if(NOT held STREQUAL "LICENSE;NOTICES.txt;README.txt;torvex.exe")
  message(FATAL_ERROR "the zip's folder holds: ${held}")
endif()

execute_process(COMMAND "${OBJDUMP}" -h "${folder}/torvex.exe" OUTPUT_VARIABLE sections
                COMMAND_ERROR_IS_FATAL ANY)
if(sections MATCHES "\\.debug")
  message(FATAL_ERROR "torvex.exe in the zip keeps its debugging sections")
endif()
foreach(text IN ITEMS LICENSE NOTICES.txt README.txt)
  # Every line feed follows a carriage return, and every carriage return comes
  # before a line feed. Read as bytes, in hexadecimal (file(READ) as text would
  # drop the carriage returns), one pair of digits and a space for each.
  file(READ "${folder}/${text}" content HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${content}")
  string(REPLACE "0d 0a " "" stray "${bytes}")
  if(NOT bytes MATCHES "0d 0a $" OR stray MATCHES "(^| )0[ad] ")
    message(FATAL_ERROR "${text} in the zip has a line without CRLF")
  endif()
endforeach()
message(STATUS "the zip holds the stripped exe and the texts with CRLF")
