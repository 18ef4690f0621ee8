# TORVEX for 64-bit ARM Linux. Its long double is binary128, so Extended is
# TORVEX's own x87-format type.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TORVEX_MULTIARCH aarch64-linux-gnu)
set(TORVEX_QEMU aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
