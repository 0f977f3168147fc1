# 32-bit ARM, hard float (armv7): most Enigma2 boxes. See debian-cross.cmake.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(JTV_TRIPLET arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
