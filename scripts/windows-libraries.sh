#!/usr/bin/env bash
# Builds the libraries the Windows build links statically (SDL2, libpng and libepoxy from Debian's source
# packages, GoogleTest from /usr/src/googletest, GLM's headers) into build/windows-libraries/prefix, where
# the windows preset looks for them. Each is built once; delete that folder to rebuild them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/windows-libraries"
prefix="$out/prefix"
logs="$out/logs"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs="$(nproc)"

label="windows libraries"
. "$root/scripts/logged-steps.sh"

mkdir -p "$out" "$prefix" "$logs"

# --- Sources: Debian's source packages, through a source list of our own ---------------------------------

sources="$out/sources"
apt_options=()
prepare_source_list() {
  [ ${#apt_options[@]} -gt 0 ] && return
  mkdir -p "$sources/lists/partial" "$sources/cache/archives/partial"
  # The same archive as the machine's binary packages, with deb-src in place of deb.
  if grep -rqs '^ *\(Types:.*deb-src\|deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    say "source packages: from the machine's own deb-src entries"
    return
  fi
  say "source packages: the machine has no deb-src entry; using a private source list, $sources/sources.list"
  local suite
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  cat >"$sources/sources.list" <<EOF
deb-src http://deb.debian.org/debian $suite main
deb-src http://deb.debian.org/debian $suite-updates main
deb-src http://deb.debian.org/debian-security $suite-security main
EOF
  apt_options=(-o "Dir::Etc::SourceList=$sources/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
    -o "Dir::State::Lists=$sources/lists" -o "Dir::Cache=$sources/cache" -o "APT::Sandbox::User=root")
  logged apt-source-lists apt-get "${apt_options[@]}" update
}

# Unpacks source package $1 into $sources/$1 (once). Tries the newest version first; where an archive
# lacks a version's files, an older one.
fetch_source() {
  local name=$1 dir="$sources/$1" download="$sources/download-$1"
  [ -f "$dir/.unpacked" ] && return
  prepare_source_list
  rm -rf "$dir" "$download"
  mkdir -p "$download"
  local version versions
  versions="$(apt-cache "${apt_options[@]}" showsrc "$name" | sed -n 's/^Version: //p' | sort -u -r -V)"
  for version in $versions; do
    if (cd "$download" && apt-get "${apt_options[@]}" source --download-only "$name=$version") \
      >>"$logs/source-$name.log" 2>&1; then
      logged "unpack-$name" dpkg-source -x "$download/${name}_${version#*:}.dsc" "$dir"
      say "source packages: $name $version"
      touch "$dir/.unpacked"
      return
    fi
  done
  # The packaging part missing from the archive: the upstream tarball it shipped alone.
  local orig
  orig="$(ls "$download"/*.orig.tar.* 2>/dev/null | head -n 1)"
  if [ -z "$orig" ]; then
    echo "windows-libraries.sh: no version of the source package $name could be fetched; see $logs/source-$name.log" >&2
    exit 1
  fi
  mkdir -p "$dir"
  tar -xf "$orig" -C "$dir" --strip-components=1
  say "source packages: $name: Debian's packaging part could not be fetched; building $(basename "$orig") as it is"
  touch "$dir/.unpacked"
}

# --- Libraries into the prefix ------------------------------------------------------------------------

# The licence of a library built from source $1's file $2, kept in the prefix as $3.txt for the zip.
keep_licence() {
  mkdir -p "$prefix/licenses"
  cp "$sources/$1/$2" "$prefix/licenses/$3.txt"
}

cmake_library() {
  local name=$1 source=$2
  shift 2
  logged "configure-$name" cmake -S "$source" -B "$out/deps/$name" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCIMERPAR_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib "$@"
  logged "build-$name" nice -n 5 cmake --build "$out/deps/$name" -j"$jobs"
  logged "install-$name" cmake --install "$out/deps/$name"
}

# Builds library $1 once; its stamp in the prefix says it is there.
build_once() {
  local name=$1
  shift
  [ -f "$prefix/.built-$name" ] && return
  local t=$SECONDS
  "$@"
  touch "$prefix/.built-$name"
  say "built $name in $((SECONDS - t)) s"
}

build_sdl2() {
  fetch_source libsdl2
  # Only what the game uses: video with OpenGL, events, timers, the program's folder and message boxes.
  cmake_library sdl2 "$sources/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_RENDER=OFF
  # SDL's pkg-config file would make every program that links it a GUI program with SDL's WinMain; the
  # game has a main of its own and asks for the GUI subsystem itself, the test programs stay console ones.
  sed -i -e 's/ -lSDL2main//g; s/ -mwindows//g; s/ -lmingw32//g; s/ -Dmain=SDL_main//g' "$prefix/lib/pkgconfig/sdl2.pc"
  keep_licence libsdl2 LICENSE.txt SDL2
}

build_libpng() {
  fetch_source libpng1.6
  cmake_library libpng "$sources/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=ON -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=OFF
  keep_licence libpng1.6 LICENSE libpng
}

build_libepoxy() {
  fetch_source libepoxy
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
    --cross-file "$out/deps/meson-cross.txt" --prefix "$prefix" --libdir lib --buildtype release \
    -Ddefault_library=static -Dtests=false -Ddocs=false -Degl=no -Dglx=no -Dx11=false
  logged build-libepoxy nice -n 5 ninja -C "$out/deps/libepoxy" -j "$jobs"
  logged install-libepoxy meson install -C "$out/deps/libepoxy"
  keep_licence libepoxy COPYING libepoxy
}

build_googletest() {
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

mkdir -p "$out/deps"
build_once glm copy_glm
build_once sdl2 build_sdl2
build_once libpng build_libpng
build_once libepoxy build_libepoxy
build_once googletest build_googletest
