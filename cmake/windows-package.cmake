# The Windows release: `cmake --workflow --preset windows` ends with
# build/windows/torvex-<version>-win64.zip, holding torvex.exe, LICENSE,
# NOTICES.txt (the libraries linked into the exe) and README.txt, and builds
# the installer of the same files, build/windows/torvex-<version>-x64.msi.
include(${CMAKE_CURRENT_LIST_DIR}/windows-notices.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/packing.cmake)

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

# The installer, with Debian's wixl and msitools. Its product code follows
# from the version, so that two builds of one version give the same package.
find_program(TORVEX_WIXL wixl REQUIRED)
find_program(TORVEX_MSIINFO msiinfo REQUIRED)
find_program(TORVEX_MSIBUILD msibuild REQUIRED)
set(stopped_clock)
if(NOT "${TORVEX_SOURCE_DATE_EPOCH}" STREQUAL "")
  find_program(TORVEX_FAKETIME faketime REQUIRED)
  set(stopped_clock -DFAKETIME=${TORVEX_FAKETIME} -DSOURCE_DATE_EPOCH=${TORVEX_SOURCE_DATE_EPOCH})
endif()
string(UUID TORVEX_MSI_PRODUCT_CODE NAMESPACE 6111f7c4-fee8-4515-83ed-b4b9f6200323
       NAME "torvex ${PROJECT_VERSION} x64" TYPE SHA1)
set(TORVEX_MSI "${PROJECT_BINARY_DIR}/torvex-${PROJECT_VERSION}-x64.msi")
add_custom_command(
  OUTPUT "${TORVEX_MSI}"
  COMMAND ${CMAKE_COMMAND} -DWIXL=${TORVEX_WIXL} -DMSIINFO=${TORVEX_MSIINFO}
          -DMSIBUILD=${TORVEX_MSIBUILD} -DSTRIP=${CMAKE_STRIP} -DPROGRAM=$<TARGET_FILE:torvex>
          -DTEXTS=${PROJECT_BINARY_DIR}/windows-texts
          -DWXS=${PROJECT_SOURCE_DIR}/packaging/windows/torvex.wxs -DVERSION=${PROJECT_VERSION}
          -DPRODUCT_CODE=${TORVEX_MSI_PRODUCT_CODE} -DOUTPUT=${TORVEX_MSI} ${stopped_clock}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows-msi.cmake
  DEPENDS torvex "${PROJECT_SOURCE_DIR}/packaging/windows/torvex.wxs"
          "${PROJECT_SOURCE_DIR}/cmake/windows-msi.cmake"
  VERBATIM)
add_custom_target(torvex_msi ALL DEPENDS "${TORVEX_MSI}")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME torvex)
set(CPACK_PACKAGE_VENDOR "The TORVEX authors")
set(CPACK_PACKAGE_FILE_NAME "torvex-${PROJECT_VERSION}-win64")
# The debugging sections are of no use to a user: the zip holds the exe
# stripped, with the toolchain's own strip.
set(CPACK_STRIP_FILES ON)
include(CPack)
