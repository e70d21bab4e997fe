# Cross-building for arm64 Debian (Raspberry Pi OS 64-bit, ARM laptops) with Debian's cross compiler
# (g++-aarch64-linux-gnu) against the arm64 libraries installed beside the machine's own (multiarch:
# libsdl2-dev:arm64 and the rest of the [arm64] section of scripts/debian-packages.txt).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CIMERPAR_DEBIAN_ARCHITECTURE arm64)  # the package's architecture (packaging/CMakeLists.txt)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The arm64 programs run through qemu-aarch64-static alone (the presets set it as CMAKE_CROSSCOMPILING_EMULATOR):
# the loader and libraries come from the multiarch libc6:arm64 and the rest in /usr/lib/aarch64-linux-gnu, never
# from the cross compiler's root /usr/aarch64-linux-gnu, whose glibc is another build of it.

# Headers and libraries from the arm64 multiarch folders (the cross compiler searches them itself); programs
# (pkg-config, the emulator) from the build machine.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# pkg-config sees only the arm64 .pc files and the architecture-independent ones (GLM's, X's protocols').
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Test programs run under the emulator: list their tests when CTest runs, not while building, so that the
# emulator's first start is the test command's, which can try it twice.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
