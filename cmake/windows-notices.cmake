# build/windows/windows-texts/NOTICES.txt: the notices of the libraries that
# the MinGW-w64 toolchain links into torvex.exe (statically, so that it needs
# no DLL): GCC's runtime and the C++ library, the MinGW-w64 runtime and
# winpthreads. Taken from the Debian copyright files of the packages that
# build it, so they name exactly what is inside.
set(TORVEX_MINGW_COPYRIGHT /usr/share/doc/mingw-w64-x86-64-dev/copyright CACHE FILEPATH
    "The Debian copyright file of the MinGW-w64 runtime that torvex.exe is linked with")
set(TORVEX_MINGW_GCC_COPYRIGHT /usr/share/doc/gcc-mingw-w64-base/copyright CACHE FILEPATH
    "The Debian copyright file of the MinGW-w64 GCC whose runtime torvex.exe holds")

# The text of `file` from `first` up to and including `last`.
function(torvex_text_span out file first last)
  file(READ "${file}" content)
  string(FIND "${content}" "${first}" start)
  if(start LESS 0)
    message(FATAL_ERROR "${file} has no \"${first}\"")
  endif()
  string(SUBSTRING "${content}" ${start} -1 content)
  string(FIND "${content}" "${last}" end)
  if(end LESS 0)
    message(FATAL_ERROR "${file} has no \"${last}\" after \"${first}\"")
  endif()
  string(LENGTH "${last}" length)
  math(EXPR end "${end} + ${length}")
  string(SUBSTRING "${content}" 0 ${end} content)
  set(${out} "${content}" PARENT_SCOPE)
endfunction()

# A paragraph of a machine-readable copyright file: the one that starts with
# `first_line`, up to the blank line after it.
function(torvex_copyright_paragraph out file first_line)
  file(READ "${file}" content)
  string(FIND "${content}" "\n${first_line}\n" start)
  if(start LESS 0)
    message(FATAL_ERROR "${file} has no paragraph \"${first_line}\"")
  endif()
  math(EXPR start "${start} + 1")
  string(SUBSTRING "${content}" ${start} -1 content)
  string(FIND "${content}" "\n\n" end)
  string(SUBSTRING "${content}" 0 ${end} content)
  set(${out} "${content}" PARENT_SCOPE)
endfunction()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${TORVEX_MINGW_COPYRIGHT}" "${TORVEX_MINGW_GCC_COPYRIGHT}")
torvex_text_span(gcc_runtime "${TORVEX_MINGW_GCC_COPYRIGHT}"
  "The following runtime libraries are licensed" "Runtime Library Exception (included in this file):")
torvex_text_span(gcc_exception "${TORVEX_MINGW_GCC_COPYRIGHT}"
  "GCC RUNTIME LIBRARY EXCEPTION" "requirements of the license of GCC.")
torvex_copyright_paragraph(mingw_runtime "${TORVEX_MINGW_COPYRIGHT}" "Files: *")
torvex_copyright_paragraph(winpthreads "${TORVEX_MINGW_COPYRIGHT}"
  "Files: mingw-w64-libraries/winpthreads/*")
torvex_copyright_paragraph(winpthreads_header "${TORVEX_MINGW_COPYRIGHT}"
  "Files: mingw-w64-libraries/winpthreads/include/pthread.h")
torvex_copyright_paragraph(expat "${TORVEX_MINGW_COPYRIGHT}" "License: expat")

set(rule "========================================================================")
file(WRITE "${PROJECT_BINARY_DIR}/windows-notices/NOTICES.txt"
"torvex.exe is TORVEX (see LICENSE) linked with these libraries of the
MinGW-w64 toolchain, whose notices follow.

${rule}
libstdc++ and libgcc: the GNU C++ library and GCC's runtime
(from Debian's copyright file of gcc-mingw-w64)
${rule}

${gcc_runtime}
 - libgcc
 - libstdc++-v3

${gcc_exception}

${rule}
The MinGW-w64 runtime
(from Debian's copyright file of mingw-w64)
${rule}

${mingw_runtime}

${rule}
winpthreads: the POSIX threads of MinGW-w64
${rule}

${winpthreads}

${winpthreads_header}

${expat}
")
