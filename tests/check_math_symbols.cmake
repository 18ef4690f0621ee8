# The symbols of the program, defined or imported:
#   cmake -DNM=nm -DPROGRAM=torvex -P check_math_symbols.cmake
# TORVEX computes its sines, cosines, arctangents and powers itself: no C
# library's sinl, cosl, sincosl, atan2l or pow (in any precision) may be linked
# in or imported, or the digits would again be that library's.
cmake_minimum_required(VERSION 3.25)
set(symbols "")
foreach(table IN ITEMS "" "-D")
  execute_process(COMMAND "${NM}" ${table} "${PROGRAM}" OUTPUT_VARIABLE listing
    ERROR_QUIET RESULT_VARIABLE status)
  if(status EQUAL 0)
    string(APPEND symbols "${listing}")
  endif()
endforeach()
if(symbols STREQUAL "")
  message(FATAL_ERROR "${NM} found no symbols in ${PROGRAM}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES " ([A-Za-z_][A-Za-z_0-9]*)(@.*)?$")
    set(name "${CMAKE_MATCH_1}")
    math(EXPR count "${count} + 1")
    if(name MATCHES "^_*(__imp_)?_*(sin|cos|sincos|atan2|pow)[fl]?$")
      message(FATAL_ERROR "${PROGRAM} has the C library's ${name}: ${line}")
    endif()
  endif()
endforeach()
message(STATUS "${count} symbols, none of them the C library's sine, cosine, atan2 or pow")
