#!/usr/bin/env bash
# Puts the libraries the Windows build links statically into build/windows-libraries/prefix, where the
# windows preset looks for them: SDL2, libpng and libepoxy built from Debian's source packages and GoogleTest
# from /usr/src/googletest, each kept in the library cache (scripts/kept-libraries.sh) and built again only
# when its sources, the compiler or this script change; GLM's headers copied.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/windows-libraries"
prefix="$out/prefix"
logs="$out/logs"
sources="$out/sources"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs="$(nproc)"

label="windows libraries"
. "$root/scripts/lib.sh"
. "$root/scripts/kept-libraries.sh"
. "$root/scripts/debian-sources.sh"

mkdir -p "$out" "$prefix" "$logs" "$sources"

# --- Libraries into the prefix ------------------------------------------------------------------------
# Each build function installs into the folder it is given, an entry of the cache (kept_library).

# The licence of a library built from source $1's file $2, kept as licenses/$3.txt for the zip.
keep_licence() {
  mkdir -p "$install/licenses"
  cp "$sources/$1/$2" "$install/licenses/$3.txt"
}

cmake_library() {
  local name=$1 source=$2
  shift 2
  rm -rf "$out/deps/$name"
  logged "configure-$name" cmake -S "$source" -B "$out/deps/$name" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCIMERPAR_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$install" -DCMAKE_INSTALL_LIBDIR=lib "$@"
  logged "build-$name" nice -n 5 cmake --build "$out/deps/$name" -j"$jobs"
  logged "install-$name" cmake --install "$out/deps/$name"
}

build_sdl2() {
  install=$1
  fetch_source libsdl2
  # Only what the game uses: video with OpenGL, events, timers, the program's folder and message boxes.
  cmake_library sdl2 "$sources/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_RENDER=OFF
  # SDL's pkg-config file would make every program that links it a GUI program with SDL's WinMain; the
  # game has a main of its own and asks for the GUI subsystem itself, the test programs stay console ones.
  sed -i -e 's/ -lSDL2main//g; s/ -mwindows//g; s/ -lmingw32//g; s/ -Dmain=SDL_main//g' "$install/lib/pkgconfig/sdl2.pc"
  keep_licence libsdl2 LICENSE.txt SDL2
}

build_libpng() {
  install=$1
  fetch_source libpng1.6
  cmake_library libpng "$sources/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=ON -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=OFF
  keep_licence libpng1.6 LICENSE libpng
}

build_libepoxy() {
  install=$1
  fetch_source libepoxy
  mkdir -p "$out/deps"
  cat >"$out/deps/meson-cross.txt" <<'EOF'
[binaries]
c = 'x86_64-w64-mingw32-gcc-posix'
ar = 'x86_64-w64-mingw32-gcc-ar-posix'
strip = 'x86_64-w64-mingw32-strip'
windres = 'x86_64-w64-mingw32-windres'
pkg-config = 'pkg-config'

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF
  rm -rf "$out/deps/libepoxy"
  logged configure-libepoxy meson setup "$out/deps/libepoxy" "$sources/libepoxy" \
    --cross-file "$out/deps/meson-cross.txt" --prefix "$install" --libdir lib --buildtype release \
    -Ddefault_library=static -Dtests=false -Ddocs=false -Degl=no -Dglx=no -Dx11=false
  logged build-libepoxy nice -n 5 ninja -C "$out/deps/libepoxy" -j "$jobs"
  logged install-libepoxy meson install -C "$out/deps/libepoxy"
  keep_licence libepoxy COPYING libepoxy
}

build_googletest() {
  install=$1
  cmake_library googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# GLM is headers only: its folder, and a config file that names it glm::glm as Debian's does.
copy_glm() {
  rm -rf "$prefix/include/glm"
  mkdir -p "$prefix/include" "$prefix/lib/cmake/glm"
  cp -r /usr/include/glm "$prefix/include/glm"
  cat >"$prefix/lib/cmake/glm/glmConfig.cmake" <<'EOF'
# glm::glm for the Windows build: the headers copied from libglm-dev.
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
EOF
}

# What each library's build depends on besides its sources and this script: the compiler, the build tools
# and the toolchain files.
package_version() { dpkg-query -W -f='${Version}' "$1"; }
tools="$(x86_64-w64-mingw32-gcc-posix --version | head -n 1)
$(cmake --version | head -n 1)
toolchain $(cat "$toolchain" "$root/cmake/mingw-w64-static-libraries.cmake" | sha256sum)"

copy_glm
prepare_source_list
kept_library "$prefix" windows-sdl2 "libsdl2 $(source_version libsdl2)
$tools" build_sdl2
kept_library "$prefix" windows-libpng "libpng1.6 $(source_version libpng1.6)
libz-mingw-w64-dev $(package_version libz-mingw-w64-dev)
$tools" build_libpng
kept_library "$prefix" windows-libepoxy "libepoxy $(source_version libepoxy)
meson $(meson --version)
$tools" build_libepoxy
kept_library "$prefix" windows-googletest "googletest $(package_version googletest)
$tools" build_googletest
say "the libraries are in $prefix"
