# torvex-<version>-x64.msi from packaging/windows/torvex.wxs:
#   cmake -DWIXL=wixl -DMSIINFO=msiinfo -DMSIBUILD=msibuild -DSTRIP=... -DPROGRAM=torvex.exe
#     -DTEXTS=folder -DWXS=torvex.wxs -DVERSION=1.0 -DPRODUCT_CODE=... -DOUTPUT=x.msi
#     [-DFAKETIME=faketime -DSOURCE_DATE_EPOCH=seconds] -P windows-msi.cmake
# The exe goes in stripped, beside the CRLF texts of the zip. wixl has no
# Environment element, so the row that appends the install folder to the
# system PATH on installing and takes it away on uninstalling, and the two
# actions that carry it out, are added to the built package's tables.
cmake_minimum_required(VERSION 3.25)
get_filename_component(work "${OUTPUT}" DIRECTORY)
set(work "${work}/msi-files")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
# strip stamps the exe's header with the clock's time, or with
# SOURCE_DATE_EPOCH's.
if("${SOURCE_DATE_EPOCH}" STREQUAL "")
  set(strip_time --unset=SOURCE_DATE_EPOCH)
else()
  set(strip_time SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${strip_time} "${STRIP}" -o "${work}/torvex.exe" "${PROGRAM}"
                COMMAND_ERROR_IS_FATAL ANY)
foreach(text IN ITEMS LICENSE NOTICES.txt README.txt)
  file(COPY "${TEXTS}/${text}" DESTINATION "${work}")
endforeach()
# Two builds of one commit give the same package: the cabinet records the
# files' times, and wixl stamps the package with the clock's time (it reads no
# SOURCE_DATE_EPOCH), so the files get the build's one time and wixl runs with
# the clock stopped at it. The package code, which wixl draws at random, is
# set below from the package's own bytes.
set(clock)
if(NOT "${SOURCE_DATE_EPOCH}" STREQUAL "")
  file(GLOB packed "${work}/*")
  execute_process(COMMAND touch -d "@${SOURCE_DATE_EPOCH}" ${packed} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND date -u -d "@${SOURCE_DATE_EPOCH}" "+%Y-%m-%d %H:%M:%S"
                  OUTPUT_VARIABLE stopped OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(clock ${CMAKE_COMMAND} -E env TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 "${FAKETIME}" -f "${stopped}")
endif()
# wixl takes the files' paths relative to the folder it runs in.
execute_process(
  COMMAND ${clock} "${WIXL}" -a x64 -D Version=${VERSION} -D ProductCode=${PRODUCT_CODE} -D SourceDir=.
          -o "${OUTPUT}" "${WXS}"
  WORKING_DIRECTORY "${work}"
  COMMAND_ERROR_IS_FATAL ANY)

# The tables, as msiinfo exports and msibuild imports them: tab-separated,
# CRLF, a row of column types and a row naming the table and its key.
execute_process(COMMAND "${MSIINFO}" export "${OUTPUT}" InstallExecuteSequence
                OUTPUT_VARIABLE sequence COMMAND_ERROR_IS_FATAL ANY)
string(APPEND sequence "RemoveEnvironmentStrings\t\t3300\r\nWriteEnvironmentStrings\t\t5200\r\n")
file(WRITE "${work}/InstallExecuteSequence.idt" "${sequence}")
# "=-*": set on installing, removed on uninstalling, in the machine's
# environment; "[~];" keeps what PATH holds and appends to it.
file(WRITE "${work}/Environment.idt"
     "Environment\tName\tValue\tComponent_\r\ns72\tl255\tL255\ts72\r\nEnvironment\tEnvironment\r\n"
     "Path\t=-*PATH\t[~];[INSTALLDIR]\tProgram\r\n")
foreach(table IN ITEMS InstallExecuteSequence Environment)
  execute_process(COMMAND "${MSIBUILD}" "${OUTPUT}" -i "${work}/${table}.idt"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The package code names this package's bytes: a UUID from their SHA-1, taken
# while the code is still wixl's random one set to a fixed value. Subject,
# author and template stay as wixl wrote them.
execute_process(COMMAND "${MSIINFO}" suminfo "${OUTPUT}" OUTPUT_VARIABLE summary COMMAND_ERROR_IS_FATAL ANY)
foreach(field IN ITEMS Subject Author Template)
  if(NOT summary MATCHES "\n${field}: ([^\n]*)")
    message(FATAL_ERROR "msiinfo shows no ${field} in ${OUTPUT}")
  endif()
  set(${field} "${CMAKE_MATCH_1}")
endforeach()
function(set_package_code code)
  execute_process(COMMAND "${MSIBUILD}" "${OUTPUT}" -s "${Subject}" "${Author}" "${Template}" "{${code}}"
                  COMMAND_ERROR_IS_FATAL ANY)
endfunction()
set_package_code(00000000-0000-0000-0000-000000000000)
file(SHA1 "${OUTPUT}" bytes)
string(UUID package_code NAMESPACE ${PRODUCT_CODE} NAME "${bytes}" TYPE SHA1 UPPER)
set_package_code(${package_code})
