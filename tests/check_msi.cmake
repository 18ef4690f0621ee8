# The Windows installer under Wine, in a prefix of its own:
#   cmake -DMSI=torvex.msi -DPRODUCT_CODE=... -DBUILD_MSI="arguments|of|windows-msi.cmake"
#     -DINPUT=... -DEXPECTED=... -DWORK=folder -P check_msi.cmake
# Installed quietly: the files in Program Files\TORVEX, the Start-menu entry,
# the folder on the system PATH, and `torvex` run by name in cmd through the
# whole session. Installed again: nothing changes. Uninstalled: nothing is
# left, not even after the user emptied the folder by hand. Installed over an
# older version (built here, version 0.9 with a product code of its own): the
# older one is no longer listed, the new one is and runs.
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

# Whether Windows lists the product of `code` among the installed programs.
function(listed code)
  wine(reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{${code}}")
  if(status EQUAL 0)
    set(is_listed TRUE PARENT_SCOPE)
  else()
    set(is_listed FALSE PARENT_SCOPE)
  endif()
endfunction()

string(UUID older_code NAMESPACE ${PRODUCT_CODE} NAME "an older version" TYPE SHA1 UPPER)
string(TOUPPER "${PRODUCT_CODE}" product_code)
set(older "${WORK}/older/torvex-0.9-x64.msi")
string(REPLACE "|" ";" build_msi "${BUILD_MSI}")
list(INSERT build_msi 0 -DVERSION=0.9 -DPRODUCT_CODE=${older_code} -DOUTPUT=${older})
execute_process(COMMAND ${CMAKE_COMMAND} ${build_msi} COMMAND_ERROR_IS_FATAL ANY)

# The whole session through the installed program, run by `command` in cmd.
file(READ "${INPUT}" input)
string(REPLACE "\n" "\r\n" input "${input}")
file(WRITE "${drive}/session.txt" "${input}")
file(READ "${EXPECTED}" expected)
function(expect_whole_session command)
  wine(cmd /c "${command} < C:\\session.txt")
  expect_status_zero("${command} in cmd")
  string(REPLACE "\r\n" "\n" output "${output}")
  if(NOT output STREQUAL expected)
    file(WRITE "${WORK}/output.txt" "${output}")
    message(FATAL_ERROR "${command} wrote other text: ${WORK}/output.txt")
  endif()
endfunction()

wine(wineboot --init)
expect_status_zero("wineboot --init")
wine(msiexec /i "${MSI}" /qn)
expect_status_zero("msiexec /i")
expect_installed()
# By name, as a user types it.
expect_whole_session(torvex)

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

# Over an older version.
wine(msiexec /i "${older}" /qn)
expect_status_zero("msiexec /i of version 0.9")
expect_installed()
listed(${older_code})
if(NOT is_listed)
  message(FATAL_ERROR "version 0.9 is not listed among the installed programs")
endif()
wine(msiexec /i "${MSI}" /qn)
expect_status_zero("msiexec /i over version 0.9")
expect_installed()
listed(${older_code})
if(is_listed)
  message(FATAL_ERROR "version 0.9 is still listed after the upgrade")
endif()
listed(${product_code})
if(NOT is_listed)
  message(FATAL_ERROR "the new version is not listed among the installed programs")
endif()
# In its folder: Wine takes away an appended PATH entry but not the ";"
# before it, and its cmd stops searching at the empty entry that the next one
# leaves.
expect_whole_session("cd /d C:\\Program Files\\TORVEX && torvex")
wine(msiexec /x "${MSI}" /qn)
expect_status_zero("msiexec /x after the upgrade")
expect_nothing_left()
message(STATUS "installed, run by name, installed again, uninstalled twice, installed over 0.9 and uninstalled; nothing left")
