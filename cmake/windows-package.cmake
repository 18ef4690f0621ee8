# The Windows release: `cmake --workflow --preset windows` ends with
# build/windows/torvex-<version>-win64.zip, holding torvex.exe, LICENSE and
# README.txt.

# Notepad and cmd expect CRLF line ends; the source keeps LF like every other
# file here.
set(readme_source "${PROJECT_SOURCE_DIR}/packaging/windows/README.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${readme_source}")
file(READ "${readme_source}" readme)
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE "${PROJECT_BINARY_DIR}/README.txt" "${readme}")
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_BINARY_DIR}/README.txt" DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME torvex)
set(CPACK_PACKAGE_VENDOR "The TORVEX authors")
set(CPACK_PACKAGE_FILE_NAME "torvex-${PROJECT_VERSION}-win64")
set(CPACK_STRIP_FILES ON)
include(CPack)
