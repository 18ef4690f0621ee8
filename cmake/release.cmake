# `cmake --workflow --preset release`: every artefact built by its own preset,
# without its tests, and gathered flat into build/release/ with a SHA256SUMS
# file over them: the Debian packages for amd64, arm64 and armhf, the Windows
# zip and installer, and the web page.
set(source "${PROJECT_SOURCE_DIR}")
set(release "${source}/build/release")
set(version "${PROJECT_VERSION}")
set(artefacts
  build/package/torvex_${version}_amd64.deb
  build/aarch64/torvex_${version}_arm64.deb
  build/armhf/torvex_${version}_armhf.deb
  build/windows/torvex-${version}-win64.zip
  build/windows/torvex-${version}-x64.msi
  build/web/torvex.html)
set(packed_presets package aarch64 armhf windows)

set(steps)
foreach(preset IN ITEMS package aarch64 armhf windows web)
  set(pack_command)
  if(preset IN_LIST packed_presets)
    set(pack_command COMMAND cpack --preset ${preset})
  endif()
  # Each preset's own folder, its tests left out; every time, since each
  # build knows what it has to redo, and one after another, each using both
  # cores.
  add_custom_target(release_${preset}
    COMMAND ${CMAKE_COMMAND} --preset ${preset} -DTORVEX_BUILD_TESTS=OFF
    COMMAND ${CMAKE_COMMAND} --build --preset ${preset}
    ${pack_command}
    WORKING_DIRECTORY "${source}"
    USES_TERMINAL
    VERBATIM)
  if(steps)
    list(GET steps -1 previous)
    add_dependencies(release_${preset} ${previous})
  endif()
  list(APPEND steps release_${preset})
endforeach()

set(copies)
set(names)
foreach(path IN LISTS artefacts)
  get_filename_component(name "${path}" NAME)
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy "${source}/${path}" "${release}/${name}")
  list(APPEND names "${name}")
endforeach()
add_custom_target(release ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${release}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${release}"
  ${copies}
  COMMAND sh -c "cd \"$0\" && sha256sum \"$@\" > SHA256SUMS" "${release}" ${names}
  VERBATIM)
add_dependencies(release ${steps})
