# Building for the web with Debian's Emscripten, against a prefix of our own.
# CIMERPAR_WEB_PREFIX: where scripts/cross-libraries.sh installed SDL2, zlib, libpng, GLM and GoogleTest for
# the web.
# Programs run under node; under node 18 and later only with --no-experimental-fetch, as its fetch would take
# the program's own .wasm for a web address. Set before Emscripten's own file, which would set node alone.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch CACHE STRING "Runs the web build's programs")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT CIMERPAR_WEB_PREFIX AND DEFINED ENV{CIMERPAR_WEB_PREFIX})
  set(CIMERPAR_WEB_PREFIX "$ENV{CIMERPAR_WEB_PREFIX}")
endif()
if(NOT CIMERPAR_WEB_PREFIX)
  message(FATAL_ERROR "Set CIMERPAR_WEB_PREFIX to the folder scripts/cross-libraries.sh built the libraries into")
endif()
# try_compile projects read this file again and need the prefix too.
set(ENV{CIMERPAR_WEB_PREFIX} "${CIMERPAR_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${CIMERPAR_WEB_PREFIX}")

# emcmake sets no PKG_CONFIG_LIBDIR: without it pkg-config would find the build machine's own libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${CIMERPAR_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
# pkg-config without --static leaves out libpng's zlib: every library is linked statically.
set(PKG_CONFIG_ARGN --static)

# Without -fexceptions on both the compile and the link, any throw aborts. Emscripten's exceptions, not
# WebAssembly's: Debian's frozen system libraries have no build for the latter.
string(APPEND CMAKE_CXX_FLAGS_INIT " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fexceptions")

# The machine's first node may not be Debian's, and only Debian's finds the acorn that emcc's optimiser
# needs (node-acorn) by itself; the link, where the optimiser runs, is told where it is.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Test programs run under node: list their tests when CTest runs, not while building.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
