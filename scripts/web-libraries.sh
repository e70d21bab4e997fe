#!/usr/bin/env bash
# Puts the libraries the web build links into build/web-libraries/prefix, where the web preset looks for them:
# SDL2, zlib and libpng built with Emscripten from Debian's source packages and GoogleTest from
# /usr/src/googletest, each kept in the library cache (scripts/kept-libraries.sh) and built again only when
# its sources, Emscripten or this script change; GLM's headers copied.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/web-libraries"
prefix="$out/prefix"
logs="$out/logs"
sources="$out/sources"
toolchain="$root/cmake/emscripten.cmake"
jobs="$(nproc)"

label="web libraries"
. "$root/scripts/lib.sh"
. "$root/scripts/kept-libraries.sh"
. "$root/scripts/debian-sources.sh"

# The machine's first node may not be Debian's (a newer one installed by hand), and only Debian's finds the
# acorn that emcc's JavaScript optimiser needs by itself: node-acorn's folder, for either.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

mkdir -p "$out" "$prefix" "$logs" "$sources"

# --- Libraries into the prefix ------------------------------------------------------------------------
# Each build function installs into the folder it is given, an entry of the cache (kept_library). Emscripten's
# own ports (-sUSE_SDL=2, -sUSE_ZLIB, -sUSE_LIBPNG) cannot serve: Debian's system libraries are frozen
# (FROZEN_CACHE), and a port stops at "Attempt to lock the cache but FROZEN_CACHE is set".

# Through our toolchain file, which points pkg-config at the prefix alone (emcmake sets no PKG_CONFIG_LIBDIR)
# and builds C++ with -fexceptions as the game is built.
cmake_library() {
  local name=$1 source=$2
  shift 2
  rm -rf "$out/deps/$name"
  logged "configure-$name" cmake -S "$source" -B "$out/deps/$name" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCIMERPAR_WEB_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$install" -DCMAKE_INSTALL_LIBDIR=lib "$@"
  logged "build-$name" nice -n 5 cmake --build "$out/deps/$name" -j"$jobs"
  logged "install-$name" cmake --install "$out/deps/$name"
}

build_sdl2() {
  install=$1
  fetch_source libsdl2
  # Only what the game uses: video with WebGL, events, timers. Its configure alone makes 318 checks at about
  # 2 s each (10 minutes on a loaded machine): the reason the library is kept.
  cmake_library sdl2 "$sources/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_RENDER=OFF
}

build_zlib() {
  install=$1
  fetch_source zlib
  # zlib's own CMake build fails on Debian's tarball, which has no win32/ folder; its configure works.
  rm -rf "$out/deps/zlib"
  mkdir -p "$out/deps"
  cp -a "$sources/zlib" "$out/deps/zlib"
  (cd "$out/deps/zlib" && logged configure-zlib emconfigure ./configure --static --prefix="$install")
  (cd "$out/deps/zlib" && logged build-zlib nice -n 5 emmake make -j"$jobs" libz.a)
  (cd "$out/deps/zlib" && logged install-zlib emmake make install)
}

build_libpng() {
  install=$1
  fetch_source libpng1.6
  # Against the zlib in the prefix (the toolchain puts it first on CMake's search); no SIMD for WebAssembly.
  cmake_library libpng "$sources/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=OFF
}

build_googletest() {
  install=$1
  cmake_library googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
}

# GLM is headers only: its folder, and a config file that names it glm::glm as Debian's does. Copied with
# their times, and the file written only when it changes, so that a run with nothing new rebuilds nothing.
copy_glm() {
  rm -rf "$prefix/include/glm"
  mkdir -p "$prefix/include" "$prefix/lib/cmake/glm"
  cp -rp /usr/include/glm "$prefix/include/glm"
  local config="$prefix/lib/cmake/glm/glmConfig.cmake"
  cat >"$config.new" <<'EOF2'
# glm::glm for the web build: the headers copied from libglm-dev.
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
EOF2
  if cmp -s "$config.new" "$config"; then rm "$config.new"; else mv "$config.new" "$config"; fi
}

# What each library's build depends on besides its sources and this script: Emscripten, CMake and the
# toolchain file.
package_version() { dpkg-query -W -f='${Version}' "$1"; }
tools="emscripten $(package_version emscripten)
$(cmake --version | head -n 1)
toolchain $(sha256sum <"$toolchain")"

copy_glm
prepare_source_list
kept_library "$prefix" web-zlib "zlib $(source_version zlib)
$tools" build_zlib
kept_library "$prefix" web-libpng "libpng1.6 $(source_version libpng1.6)
zlib $(source_version zlib)
$tools" build_libpng
kept_library "$prefix" web-sdl2 "libsdl2 $(source_version libsdl2)
$tools" build_sdl2
kept_library "$prefix" web-googletest "googletest $(package_version googletest)
$tools" build_googletest
say "the libraries are in $prefix"
