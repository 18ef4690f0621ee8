# The Windows release: `cmake --workflow --preset windows` ends with
# build/windows/torvex-<version>-win64.zip, holding torvex.exe, LICENSE,
# NOTICES.txt (the libraries linked into the exe) and README.txt.
include(${CMAKE_CURRENT_LIST_DIR}/windows-notices.cmake)

# Notepad and cmd expect CRLF line ends; the sources keep LF like every other
# file here.
foreach(text IN ITEMS "${PROJECT_SOURCE_DIR}/packaging/windows/README.txt" "${PROJECT_SOURCE_DIR}/LICENSE"
                      "${PROJECT_BINARY_DIR}/windows-notices/NOTICES.txt")
  get_filename_component(name "${text}" NAME)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${text}")
  file(READ "${text}" content)
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE "${PROJECT_BINARY_DIR}/windows-texts/${name}" "${content}")
  install(FILES "${PROJECT_BINARY_DIR}/windows-texts/${name}" DESTINATION .)
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME torvex)
set(CPACK_PACKAGE_VENDOR "The TORVEX authors")
set(CPACK_PACKAGE_FILE_NAME "torvex-${PROJECT_VERSION}-win64")
# The debugging sections are of no use to a user: the zip holds the exe
# stripped, with the toolchain's own strip.
set(CPACK_STRIP_FILES ON)
include(CPack)
