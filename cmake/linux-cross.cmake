# A Linux machine of another architecture, cross-built on Debian with its GCC
# for TORVEX_MULTIARCH (Debian's name of the architecture's folders, which its
# multiarch libraries use too). Built programs run here under qemu's
# user-mode emulator, which loads the target's shared libraries from Debian's
# cross sysroot. Included by the toolchain file of each architecture.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TORVEX_MULTIARCH}-gcc)
set(CMAKE_CXX_COMPILER ${TORVEX_MULTIARCH}-g++)
set(CMAKE_NM ${TORVEX_MULTIARCH}-nm)
set(CMAKE_STRIP ${TORVEX_MULTIARCH}-strip)
set(CMAKE_FIND_ROOT_PATH /usr/${TORVEX_MULTIARCH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${TORVEX_QEMU} -L /usr/${TORVEX_MULTIARCH})
