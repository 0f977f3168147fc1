# 32-bit little-endian MIPS: the older Enigma2 boxes. See debian-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(JTV_TRIPLET mipsel-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
