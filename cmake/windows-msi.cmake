# torvex-<version>-x64.msi from packaging/windows/torvex.wxs:
#   cmake -DWIXL=wixl -DMSIINFO=msiinfo -DMSIBUILD=msibuild -DSTRIP=... -DPROGRAM=torvex.exe
#     -DTEXTS=folder -DWXS=torvex.wxs -DVERSION=1.0 -DPRODUCT_CODE=... -DOUTPUT=x.msi
#     -P windows-msi.cmake
# The exe goes in stripped, beside the CRLF texts of the zip. wixl has no
# Environment element, so the row that appends the install folder to the
# system PATH on installing and takes it away on uninstalling, and the two
# actions that carry it out, are added to the built package's tables.
cmake_minimum_required(VERSION 3.25)
get_filename_component(work "${OUTPUT}" DIRECTORY)
set(work "${work}/msi-files")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
execute_process(COMMAND "${STRIP}" -o "${work}/torvex.exe" "${PROGRAM}" COMMAND_ERROR_IS_FATAL ANY)
foreach(text IN ITEMS LICENSE NOTICES.txt README.txt)
  file(COPY "${TEXTS}/${text}" DESTINATION "${work}")
endforeach()
# wixl takes the files' paths relative to the folder it runs in.
execute_process(
  COMMAND "${WIXL}" -a x64 -D Version=${VERSION} -D ProductCode=${PRODUCT_CODE} -D SourceDir=.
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
