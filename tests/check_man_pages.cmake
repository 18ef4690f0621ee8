# The manual pages as a terminal shows them:
#   cmake -DENGLISH=man/torvex.1 -DPOLISH=man/pl/torvex.1 -P check_man_pages.cmake
# Each renders without a warning from groff, on a terminal of either kind, and
# mandoc's lint finds nothing; the Polish page shows its letters in UTF-8 and
# their base letters in ASCII.
cmake_minimum_required(VERSION 3.25)

# `text` is the page as groff renders it for `device`, without its bold and
# underlining.
function(render page device)
  execute_process(COMMAND groff -K utf8 -man -T${device} -ww "${page}"
                  OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${page} (-T${device}): status ${status}: ${warnings}")
  endif()
  execute_process(COMMAND groff -K utf8 -man -T${device} -P-cbou "${page}"
                  OUTPUT_VARIABLE rendered COMMAND_ERROR_IS_FATAL ANY)
  set(text "${rendered}" PARENT_SCOPE)
endfunction()

foreach(page IN ITEMS "${ENGLISH}" "${POLISH}")
  foreach(device IN ITEMS ascii utf8)
    render("${page}" ${device})
  endforeach()
  execute_process(COMMAND mandoc -T lint -W warning "${page}"
                  OUTPUT_VARIABLE lint ERROR_VARIABLE lint RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT lint STREQUAL "")
    message(FATAL_ERROR "mandoc finds in ${page}: ${lint}")
  endif()
endforeach()

function(expect_words device)
  render("${POLISH}" ${device})
  foreach(words IN LISTS ARGN)
    string(FIND "${text}" "${words}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the Polish page in -T${device} lacks \"${words}\"")
    endif()
  endforeach()
endfunction()
expect_words(utf8 "Polecenia użytkownika" " wejścia")
expect_words(ascii "Polecenia uzytkownika" " wejscia")
message(STATUS "both pages render cleanly; the Polish one in its letters and in ASCII")
