#!/usr/bin/env bash
# Puts the libraries the cross builds link into each target's prefix, where its preset looks for them: built
# from Debian's source packages (scripts/debian-sources.sh) and GoogleTest from /usr/src/googletest, each kept
# in the library cache (scripts/kept-libraries.sh) under its own recipe; GLM's headers copied.
#
#   scripts/cross-libraries.sh TARGET...     the targets: windows, web
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
label="libraries"
. "$root/scripts/lib.sh"
. "$root/scripts/kept-libraries.sh"
. "$root/scripts/debian-sources.sh"

# The targets: the compiler's packages, whose versions each library's key names; the toolchain files (the
# first one the preset's, which reads the prefix from CIMERPAR_<TARGET>_PREFIX); the folder of the prefix,
# the sources and the logs; and the libraries in the order they are built (one may build against those
# before it).
target_table='
windows  gcc-mingw-w64-x86-64-posix,g++-mingw-w64-x86-64-posix  cmake/mingw-w64-x86_64.cmake,cmake/mingw-w64-static-libraries.cmake  build/windows-libraries  sdl2 libpng libepoxy googletest
web      emscripten  cmake/emscripten.cmake  build/web-libraries  zlib libpng sdl2 googletest
'

# --- Recipes ------------------------------------------------------------------------------------------
# A library's recipe is function TARGET_LIBRARY, which installs into the empty folder it is given (an entry
# of the cache); the helpers it calls are part of its recipe, and its cache key (kept_library). inputs[NAME]
# lists what else it is built from: source packages (source:NAME), the machine's packages (package:NAME),
# programs (program:NAME, by --version) and kept libraries it builds against (library:NAME).
declare -A inputs

# Through the target's toolchain file, which points pkg-config and CMake's search at the prefix alone.
cmake_library() {
  local install=$1 name=$2 source=$3
  shift 3
  rm -rf "$work/deps/$name"
  logged "configure-$name" cmake -S "$source" -B "$work/deps/$name" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCIMERPAR_${target^^}_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$install" -DCMAKE_INSTALL_LIBDIR=lib "$@"
  logged "build-$name" nice -n 5 cmake --build "$work/deps/$name" -j"$jobs"
  logged "install-$name" cmake --install "$work/deps/$name"
}

# Only what the game uses: video with OpenGL or WebGL, events, timers, the program's folder and message
# boxes. Its configure alone makes 318 checks, 10 minutes on a loaded machine for the web.
sdl2_library() {
  fetch_source libsdl2
  cmake_library "$1" sdl2 "$sources/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_RENDER=OFF
}

libpng_library() {
  local install=$1
  shift
  fetch_source libpng1.6
  cmake_library "$install" libpng "$sources/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=OFF "$@"
}

googletest_library() {
  local install=$1
  shift
  cmake_library "$install" googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON "$@"
}

# The licence of a library built from source package SOURCE's FILE, kept in INSTALL as licenses/NAME.txt
# for the Windows zip.
keep_licence() {
  local install=$1 source=$2 file=$3 name=$4
  mkdir -p "$install/licenses"
  cp "$sources/$source/$file" "$install/licenses/$name.txt"
}

inputs[windows-sdl2]="source:libsdl2"
windows_sdl2() {
  sdl2_library "$1"
  # SDL's pkg-config file would make every program that links it a GUI program with SDL's WinMain; the
  # game has a main of its own and asks for the GUI subsystem itself, the test programs stay console ones.
  sed -i -e 's/ -lSDL2main//g; s/ -mwindows//g; s/ -lmingw32//g; s/ -Dmain=SDL_main//g' "$1/lib/pkgconfig/sdl2.pc"
  keep_licence "$1" libsdl2 LICENSE.txt SDL2
}

inputs[windows-libpng]="source:libpng1.6 package:libz-mingw-w64-dev"
windows_libpng() {
  libpng_library "$1" -DPNG_HARDWARE_OPTIMIZATIONS=ON
  keep_licence "$1" libpng1.6 LICENSE libpng
}

inputs[windows-libepoxy]="source:libepoxy program:meson"
windows_libepoxy() {
  fetch_source libepoxy
  mkdir -p "$work/deps"
  cat >"$work/deps/meson-cross.txt" <<'EOF'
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
  rm -rf "$work/deps/libepoxy"
  logged configure-libepoxy meson setup "$work/deps/libepoxy" "$sources/libepoxy" \
    --cross-file "$work/deps/meson-cross.txt" --prefix "$1" --libdir lib --buildtype release \
    -Ddefault_library=static -Dtests=false -Ddocs=false -Degl=no -Dglx=no -Dx11=false
  logged build-libepoxy nice -n 5 ninja -C "$work/deps/libepoxy" -j "$jobs"
  logged install-libepoxy meson install -C "$work/deps/libepoxy"
  keep_licence "$1" libepoxy COPYING libepoxy
}

inputs[windows-googletest]="package:googletest"
windows_googletest() { googletest_library "$1"; }

# Emscripten's own ports (-sUSE_SDL=2, -sUSE_ZLIB, -sUSE_LIBPNG) cannot serve: Debian's system libraries are
# frozen (FROZEN_CACHE), and a port stops at "Attempt to lock the cache but FROZEN_CACHE is set".
inputs[web-zlib]="source:zlib"
web_zlib() {
  fetch_source zlib
  # zlib's own CMake build fails on Debian's tarball, which has no win32/ folder; its configure works.
  rm -rf "$work/deps/zlib"
  mkdir -p "$work/deps"
  cp -a "$sources/zlib" "$work/deps/zlib"
  (cd "$work/deps/zlib" && logged configure-zlib emconfigure ./configure --static --prefix="$1")
  (cd "$work/deps/zlib" && logged build-zlib nice -n 5 emmake make -j"$jobs" libz.a)
  (cd "$work/deps/zlib" && logged install-zlib emmake make install)
}

# Against the zlib in the prefix; no SIMD for WebAssembly.
inputs[web-libpng]="source:libpng1.6 library:web-zlib"
web_libpng() { libpng_library "$1" -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF; }

inputs[web-sdl2]="source:libsdl2"
web_sdl2() { sdl2_library "$1"; }

inputs[web-googletest]="package:googletest"
web_googletest() { googletest_library "$1" -Dgtest_disable_pthreads=ON; }

# GLM is headers only: its folder, and a config file that names it glm::glm as Debian's does. Copied with
# their times, and the file written only when it changes, so that a run with nothing new rebuilds nothing.
copy_glm() {
  rm -rf "$prefix/include/glm"
  mkdir -p "$prefix/include" "$prefix/lib/cmake/glm"
  cp -rp /usr/include/glm "$prefix/include/glm"
  local config="$prefix/lib/cmake/glm/glmConfig.cmake"
  cat >"$config.new" <<'EOF'
# glm::glm for a cross build: the headers copied from libglm-dev.
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
EOF
  if cmp -s "$config.new" "$config"; then rm "$config.new"; else mv "$config.new" "$config"; fi
}

# --- Keys ----------------------------------------------------------------------------------------------

# What library NAME is built from besides its recipe: its inputs, then the target's tools (the compiler,
# CMake and the toolchain files). One that cannot be read fails, rather than leave the key without it.
library_inputs() {
  local input name value
  for input in ${inputs[$1]}; do
    name=${input#*:}
    case "$input" in
      source:*) value="$(source_version "$name")" ;;
      package:*) value="$(dpkg-query -W -f='${Version}' "$name")" ;;
      program:*) value="$("$name" --version | head -n 1)" ;;
      library:*) value="$(sha256sum <"$prefix/.kept/$name.key")" ;;
      *) fail "unknown input $input of $1" ;;
    esac
    [ -n "$value" ] || fail "$1: no version of $name"
    echo "$name $value"
  done
  dpkg-query -W -f='${Package} ${Version}\n' "${compilers[@]}"
  cmake --version | head -n 1
  value="$(cat "${toolchain_files[@]}" | sha256sum)"
  echo "toolchain $value"
}

# --- The targets ---------------------------------------------------------------------------------------

target_names="$(awk 'NF { printf " %s", $1 }' <<<"$target_table")"
[ $# -gt 0 ] || fail "usage: $0 TARGET...; the targets:$target_names"
# Emscripten's JavaScript optimiser needs acorn, which only Debian's node finds by itself (the machine's
# first node may be one installed by hand): node-acorn's folder, for either.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
for target in "$@"; do
  read -r _ packages files folder libraries < <(awk -v t="$target" '$1 == t' <<<"$target_table") ||
    fail "no target $target; the targets:$target_names"
  IFS=, read -ra compilers <<<"$packages"
  IFS=, read -ra toolchain_files <<<"$files"
  toolchain_files=("${toolchain_files[@]/#/$root/}")
  toolchain=${toolchain_files[0]}
  work="$root/$folder" prefix="$root/$folder/prefix" sources="$root/$folder/sources" logs="$root/$folder/logs"
  mkdir -p "$prefix" "$sources" "$logs"
  prepare_source_list
  copy_glm
  for library in $libraries; do
    inputs_text="$(library_inputs "$target-$library")"
    kept_library "$prefix" "$target-$library" "$inputs_text" "${target}_$library"
  done
  say "the $target libraries are in $prefix"
done
