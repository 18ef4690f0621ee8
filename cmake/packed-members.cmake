# Run by CPack once it has packed: CPack gives the three members of a .deb's ar
# archive the modes that the packer's umask made. dpkg-deb writes 100644 for
# each, whatever the umask; so does this, in the headers' mode fields (the ar
# header: name 16 bytes, time 12, owner 6, group 6, mode 8, size 10, "`\n").
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" package_size)
  set(header_start 8) # after "!<arch>\n"
  while(header_start LESS package_size)
    file(READ "${package}" header OFFSET ${header_start} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${header_start}")
    endif()
    math(EXPR mode_start "${header_start} + 40")
    execute_process(
      COMMAND sh -c "printf '100644  ' | dd of=\"$0\" bs=1 seek=\"$1\" conv=notrunc status=none"
              "${package}" ${mode_start}
      COMMAND_ERROR_IS_FATAL ANY)
    # Members start at even offsets.
    math(EXPR header_start "${header_start} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
