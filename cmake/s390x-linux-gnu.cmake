# TORVEX for IBM Z (s390x) Linux: big-endian, so that the bit images of
# floats, the fractions and TORVEX's own x87-format type, which Extended is
# here, meet the other byte order.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(TORVEX_MULTIARCH s390x-linux-gnu)
set(TORVEX_QEMU s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
