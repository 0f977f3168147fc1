# Cross build for a Debian architecture: Debian's cross compiler for
# JTV_TRIPLET (package g++-<triplet>) and that architecture's Python headers,
# unpacked from its libpython3.X-dev .deb (dpkg -x) into JTV_TARGET_ROOT.
# Included by the toolchain-<arch>.cmake files, which set JTV_TRIPLET.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${JTV_TRIPLET}-g++)

set(JTV_TARGET_ROOT "${CMAKE_BINARY_DIR}/sysroot" CACHE PATH
    "The target's files (its Python headers), unpacked as on the target")
# The module is built for one exact Python version, that of the target's
# interpreter: its headers, and its extension suffix (on the box:
# python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))').
set(JTV_TARGET_PYTHON 3.11 CACHE STRING "The target's Python version")
string(REPLACE "." "" _jtv_pyver ${JTV_TARGET_PYTHON})
set(Python_INCLUDE_DIR ${JTV_TARGET_ROOT}/usr/include/python${JTV_TARGET_PYTHON} CACHE PATH
    "The target's Python headers")
set(JTV_PYTHON_EXT_SUFFIX ".cpython-${_jtv_pyver}-${JTV_TRIPLET}.so" CACHE STRING
    "File suffix of extension modules for the target's Python")

# Headers and libraries come from the target root; build tools (msgfmt, the
# host python3 that pybind11 asks whether it is a debug build) and pybind11's
# header-only package are the host's.
set(CMAKE_FIND_ROOT_PATH ${JTV_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Debian's python3.X/pyconfig.h includes <TRIPLET/python3.X/pyconfig.h>; that
# lies below the target root's include folder, searched after the compiler's
# own so that its C library headers win.
set(CMAKE_CXX_FLAGS_INIT "-idirafter ${JTV_TARGET_ROOT}/usr/include")
