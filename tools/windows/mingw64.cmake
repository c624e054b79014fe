# CMake toolchain file for building 64-bit Windows binaries on Debian with MinGW-w64
# (packages g++-mingw-w64-x86-64-posix and binutils-mingw-w64-x86-64).
#
# The posix thread model, not the win32 one: with it the C++ runtime has std::thread,
# std::mutex and friends, which Qt and our own code use.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Headers, libraries and CMake packages come from the Windows side only, so nothing of the
# Linux host slips into a Windows binary; programs (compilers, moc, rcc) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
