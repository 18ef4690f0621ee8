# The folders stand on one another in one order: numerics/ and text/ at the
# bottom, then core/, then console/ beside it, dialogue/ on both, main/ on
# top; testing/ serves the tests alone. A lower folder includes nothing of an
# upper one.
#
# Inside numerics/, the rooms stand in the same way: base/, then extended/,
# then each function's room on those two alone, and testing/ for the tests.
# Above numerics/, only its public headers are included, and a public header
# includes only public ones, so that nothing above compiles its insides (the
# fractions, the series, the levels).
#   cmake -DSOURCE_DIR=. -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(forbidden_numerics text core console dialogue main testing)
set(forbidden_text numerics core console dialogue main testing)
set(forbidden_core console dialogue main testing)
set(forbidden_console core dialogue main testing)
set(forbidden_dialogue main testing)

# The rooms of numerics/ and the rooms each may include besides itself.
set(rooms base extended sine_cosine arctangent power decimal root_angles testing tests campaign)
set(room_base "")
set(room_extended base)
set(room_sine_cosine base extended)
set(room_arctangent base extended)
set(room_power base extended)
set(room_decimal base)
set(room_root_angles base extended)
set(room_testing base extended)
set(room_tests ${rooms})
set(room_campaign ${rooms})
set(public_numerics
  numerics/base/bit_cast.h
  numerics/base/binary_parts.h
  numerics/base/nearest_even.h
  numerics/base/rounded.h
  numerics/base/thread_arithmetic.h
  numerics/base/wide.h
  numerics/extended/extended.h
  numerics/extended/software_extended.h
  numerics/extended/x87_format.h
  numerics/sine_cosine/sine_cosine.h
  numerics/arctangent/arctangent.h
  numerics/power/power_function.h
  numerics/decimal/fixed_decimal.h
  numerics/root_angles/root_angles.h)

set(problems "")
set(checked 0)
foreach(folder IN ITEMS numerics text core console dialogue main testing tests bench fuzz)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h"
       "${SOURCE_DIR}/${folder}/*.cc")
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include \"")
    string(REGEX REPLACE "^numerics/([^/]+)/.*" "\\1" room "${source}")
    list(FIND public_numerics "${source}" source_is_public)
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      foreach(upper IN LISTS forbidden_${folder})
        if(included MATCHES "^${upper}[/.]")
          list(APPEND problems "${source} includes ${included}")
        endif()
      endforeach()
      if(NOT included MATCHES "^numerics/([^/]+)/")
        continue()
      endif()
      set(included_room "${CMAKE_MATCH_1}")
      list(FIND public_numerics "${included}" included_is_public)
      if(folder STREQUAL "numerics")
        list(FIND room_${room} "${included_room}" allowed)
        if(NOT included_room STREQUAL room AND allowed EQUAL -1)
          list(APPEND problems "${source} includes ${included}, a room above its own")
        endif()
        if(source_is_public GREATER -1 AND included_is_public EQUAL -1)
          list(APPEND problems "${source}, public, includes ${included}, private")
        endif()
      elseif(included_room STREQUAL "testing")
        # The numerics' test helpers serve the tests, the fuzzers and the
        # benchmarks alone.
        if(NOT folder MATCHES "^(tests|testing|fuzz|bench)$")
          list(APPEND problems "${source} includes ${included}, a helper of the tests")
        endif()
      elseif(included_is_public EQUAL -1)
        list(APPEND problems "${source} includes ${included}, private to numerics/")
      endif()
    endforeach()
  endforeach()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no sources found below ${SOURCE_DIR}")
endif()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "includes across the layers:\n  ${text}")
endif()
message(STATUS "${checked} sources, every include within its layer and its room")
