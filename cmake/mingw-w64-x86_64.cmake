# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix threads), against a prefix of our own.
# CIMERPAR_WINDOWS_PREFIX: where scripts/windows.sh installed SDL2, libpng, libepoxy, GLM and GoogleTest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT CIMERPAR_WINDOWS_PREFIX AND DEFINED ENV{CIMERPAR_WINDOWS_PREFIX})
  set(CIMERPAR_WINDOWS_PREFIX "$ENV{CIMERPAR_WINDOWS_PREFIX}")
endif()
if(NOT CIMERPAR_WINDOWS_PREFIX)
  message(FATAL_ERROR "Set CIMERPAR_WINDOWS_PREFIX to the folder scripts/windows.sh built the libraries into")
endif()
# try_compile projects read this file again and need the prefix too.
set(ENV{CIMERPAR_WINDOWS_PREFIX} "${CIMERPAR_WINDOWS_PREFIX}")

# Headers and libraries come from the MinGW sysroot and our prefix only, never from the build machine's
# /usr/include; programs (pkg-config, the emulator) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${CIMERPAR_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_LIBDIR} "${CIMERPAR_WINDOWS_PREFIX}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# Every library is linked in statically: one program with no DLLs of its own beside it.
set(PKG_CONFIG_ARGN --static)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_USER_MAKE_RULES_OVERRIDE "${CMAKE_CURRENT_LIST_DIR}/mingw-w64-static-libraries.cmake")

# Test programs run under Wine: list their tests when CTest runs, not while building.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
