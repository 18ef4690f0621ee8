# The Windows installer under Wine, in a prefix of its own:
#   cmake -DMSI=torvex.msi -DINPUT=... -DEXPECTED=... -DWORK=folder -P check_msi.cmake
# Installed quietly: the files in Program Files\TORVEX, the Start-menu entry,
# the folder on the system PATH, and `torvex` run by name in cmd through the
# whole session. Installed again: nothing changes. Uninstalled: nothing is
# left, not even after the user emptied the folder by hand.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(prefix "${WORK}/prefix")
set(drive "${prefix}/drive_c")
set(folder "${drive}/Program Files/TORVEX")
# The Start-menu entries found: the machine's, or (where Wine places it) the
# user's.
function(start_menu_entries)
  file(GLOB found "${drive}/ProgramData/Microsoft/Windows/Start Menu/Programs/TORVEX.lnk"
       "${drive}/users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/TORVEX.lnk")
  set(entries "${found}" PARENT_SCOPE)
endfunction()
set(files torvex.exe LICENSE NOTICES.txt README.txt)

function(wine)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${prefix} WINEDEBUG=-all
                          wine ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${prefix} wineserver --wait)
  set(status "${status}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect_status_zero what)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} ended with status ${status}")
  endif()
endfunction()

# The system PATH as the installer leaves it in the registry.
function(system_path)
  wine(reg query "HKLM\\System\\CurrentControlSet\\Control\\Session Manager\\Environment" /v PATH)
  expect_status_zero("reg query")
  set(path "${output}" PARENT_SCOPE)
endfunction()

function(expect_installed)
  foreach(file IN LISTS files)
    if(NOT EXISTS "${folder}/${file}")
      message(FATAL_ERROR "${file} is not in ${folder}")
    endif()
  endforeach()
  start_menu_entries()
  if(NOT entries)
    message(FATAL_ERROR "no Start-menu entry")
  endif()
  system_path()
  if(NOT path MATCHES "C:\\\\Program Files\\\\TORVEX")
    message(FATAL_ERROR "the system PATH lacks the folder: ${path}")
  endif()
endfunction()

function(expect_nothing_left)
  if(EXISTS "${folder}")
    message(FATAL_ERROR "${folder} is left")
  endif()
  start_menu_entries()
  if(entries)
    message(FATAL_ERROR "the Start-menu entry is left: ${entries}")
  endif()
  system_path()
  if(path MATCHES "TORVEX")
    message(FATAL_ERROR "the system PATH still names the folder: ${path}")
  endif()
  wine(reg query "HKLM\\Software\\TORVEX")
  if(status EQUAL 0)
    message(FATAL_ERROR "the registry key HKLM\\Software\\TORVEX is left")
  endif()
endfunction()

wine(wineboot --init)
expect_status_zero("wineboot --init")
wine(msiexec /i "${MSI}" /qn)
expect_status_zero("msiexec /i")
expect_installed()

# By name, as a user types it in cmd, through the whole session.
file(READ "${INPUT}" input)
string(REPLACE "\n" "\r\n" input "${input}")
file(WRITE "${drive}/session.txt" "${input}")
wine(cmd /c "torvex < C:\\session.txt")
expect_status_zero("torvex in cmd")
string(REPLACE "\r\n" "\n" output "${output}")
file(READ "${EXPECTED}" expected)
if(NOT output STREQUAL expected)
  file(WRITE "${WORK}/output.txt" "${output}")
  message(FATAL_ERROR "the installed torvex wrote other text: ${WORK}/output.txt")
endif()

wine(msiexec /i "${MSI}" /qn)
expect_status_zero("a second msiexec /i")
expect_installed()

wine(msiexec /x "${MSI}" /qn)
expect_status_zero("msiexec /x")
expect_nothing_left()

# Emptied by hand, then uninstalled.
wine(msiexec /i "${MSI}" /qn)
expect_status_zero("msiexec /i once more")
foreach(file IN LISTS files)
  file(REMOVE "${folder}/${file}")
endforeach()
wine(msiexec /x "${MSI}" /qn)
expect_status_zero("msiexec /x of an emptied folder")
expect_nothing_left()
message(STATUS "installed, run by name, installed again and uninstalled twice; nothing left")
