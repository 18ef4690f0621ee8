# TORVEX for 32-bit ARM Linux with the hardware floating point (Debian's armhf,
# and Raspberry Pi OS's 32-bit system). Its long double is a double, so
# Extended is TORVEX's own x87-format type.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(TORVEX_MULTIARCH arm-linux-gnueabihf)
set(TORVEX_QEMU arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
