# Included by the checks of a package: pack_afresh(pattern variable) packs
# the build's CPACK_CONFIG anew into WORK, emptied first, and sets `variable` to
# the one file there that matches `pattern`.
function(pack_afresh pattern variable)
  file(REMOVE_RECURSE "${WORK}")
  execute_process(COMMAND cpack --config "${CPACK_CONFIG}" -B "${WORK}"
                  OUTPUT_VARIABLE packing ERROR_VARIABLE packing RESULT_VARIABLE status)
  file(GLOB packed "${WORK}/${pattern}")
  list(LENGTH packed count)
  if(NOT status EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} files ${pattern}, status ${status}:\n${packing}")
  endif()
  set(${variable} "${packed}" PARENT_SCOPE)
endfunction()
