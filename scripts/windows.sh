#!/usr/bin/env bash
# Builds the Windows zip with MinGW-w64 from Debian's packages alone; with --test also runs the tests under Wine.
#
#   scripts/windows.sh           build-windows/cimerpar-VERSION-windows-x86_64.zip
#   scripts/windows.sh --test    the same, then the unit and headless game tests and a real-window smoke test
#
# The libraries are built once into build-windows/prefix and reused from there; delete that folder to
# rebuild them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-windows"
prefix="$out/prefix"
logs="$out/logs"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs="$(nproc)"
run_tests=0
case "${1:-}" in
  "") ;;
  --test) run_tests=1 ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

started=$SECONDS
say() { printf '[windows %4ds] %s\n' $((SECONDS - started)) "$*"; }
# Runs a step with its output in a log; on failure shows the log's end.
logged() {
  local name=$1
  shift
  if ! "$@" >"$logs/$name.log" 2>&1; then
    tail -n 40 "$logs/$name.log" >&2
    echo "windows.sh: $name failed; the whole log: $logs/$name.log" >&2
    exit 1
  fi
}

# The Linux build's sections too: CMake, GLM's and GoogleTest's sources, and the real-window tests.
"$root/scripts/install-deps.sh" build test windows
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
    echo "windows.sh: no version of the source package $name could be fetched; see $logs/source-$name.log" >&2
    exit 1
  fi
  mkdir -p "$dir"
  tar -xf "$orig" -C "$dir" --strip-components=1
  say "source packages: $name: Debian's packaging part could not be fetched; building $(basename "$orig") as it is"
  touch "$dir/.unpacked"
}

# --- Libraries into the prefix ------------------------------------------------------------------------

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
}

build_libpng() {
  fetch_source libpng1.6
  cmake_library libpng "$sources/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=ON -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=OFF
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

# --- The game -----------------------------------------------------------------------------------------

game="$out/game"
wineprefix="$out/wine-prefix"
# Wine without its first-run offers of Mono and Gecko, which could wait for an answer, and without its
# debugging chatter; the headless tests get no display, so none of them can need one.
wine_env=(WINEPREFIX="$wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=")
unset WINEPATH  # a DLL missing from the zip must show as missing

t=$SECONDS
logged configure-game cmake -S "$root" -B "$game" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCIMERPAR_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="env;-u;DISPLAY;$(IFS=';'; echo "${wine_env[*]}");wine"
if ((run_tests)); then
  logged build-game nice -n 5 cmake --build "$game" -j"$jobs"
else
  logged build-game nice -n 5 cmake --build "$game" -j"$jobs" --target cimerpar
fi
say "built the game in $((SECONDS - t)) s"

# --- The zip ------------------------------------------------------------------------------------------

version="$(sed -n 's/^project(cimerpar VERSION \([0-9][0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || { echo "windows.sh: no project(cimerpar VERSION ...) in CMakeLists.txt" >&2; exit 1; }
name="cimerpar-$version-windows-x86_64"
stage="$out/stage"
rm -rf "$stage" "$out"/cimerpar-*-windows-x86_64.zip
mkdir -p "$stage/assets" "$stage/licenses"
x86_64-w64-mingw32-strip -o "$stage/cimerpar.exe" "$game/cimerpar.exe"
# Beside the program, as in the Linux build folder: the game finds them from any working folder.
cp -r "$root/assets/cimerek" "$root/assets/hatterek" "$root/assets/vegyeskepek" "$stage/assets/"
# Notepad reads UTF-8 by its byte-order mark and wants CR LF line ends.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$root/packaging/windows-readme.txt"; } >"$stage/README.txt"
# The game's own licence, and the libraries linked into the program, each with the notice its licence asks to
# ship along.
cp "$root/LICENSE" "$stage/licenses/cimerpar.txt"
cp "$sources/libsdl2/LICENSE.txt" "$stage/licenses/SDL2.txt"
cp "$sources/libpng1.6/LICENSE" "$stage/licenses/libpng.txt"
cp "$sources/libepoxy/COPYING" "$stage/licenses/libepoxy.txt"
cp /usr/share/doc/libglm-dev/copyright "$stage/licenses/GLM.txt"
cp /usr/share/doc/libz-mingw-w64-dev/copyright "$stage/licenses/zlib.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/mingw-w64.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc-runtime.txt"
for f in "$stage"/licenses/*.txt; do sed -i 's/\r*$/\r/' "$f"; done
zip_file="$out/$name.zip"
(cd "$stage" && zip -q -X -r "$zip_file" .)
say "made $zip_file ($(du -k "$zip_file" | cut -f1) KiB)"

headers="$(x86_64-w64-mingw32-objdump -p "$stage/cimerpar.exe")"
imports="$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")"
# Every DLL the program imports is in the zip or one of Windows' own.
system_dlls=" kernel32.dll user32.dll gdi32.dll msvcrt.dll advapi32.dll shell32.dll ole32.dll oleaut32.dll"
system_dlls+=" imm32.dll winmm.dll version.dll setupapi.dll opengl32.dll "
missing=()
for dll in $imports; do
  lower="${dll,,}"
  [[ "$system_dlls" == *" $lower "* ]] && continue
  [ -n "$(find "$stage" -maxdepth 1 -iname "$dll")" ] && continue
  missing+=("$dll")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "windows.sh: cimerpar.exe imports DLLs that are neither in the zip nor part of Windows: ${missing[*]}" >&2
  exit 1
fi
# A GUI program: no console window opens beside the game.
if ! grep -q '^Subsystem.*(Windows GUI)' <<<"$headers"; then
  echo "windows.sh: cimerpar.exe is not a Windows GUI program" >&2
  exit 1
fi
say "imports checked: $(tr '\n' ' ' <<<"$imports")"

((run_tests)) || exit 0

# --- Tests under Wine ---------------------------------------------------------------------------------

export "${wine_env[@]}"
if [ ! -f "$wineprefix/system.reg" ]; then
  t=$SECONDS
  rm -rf "$wineprefix"
  logged wineboot env -u DISPLAY wineboot -i
  wineserver -w
  say "prepared the Wine prefix in $((SECONDS - t)) s"
fi

t=$SECONDS
say "unit and headless game tests under Wine"
# One Wine server with its services for the whole run, started here: each test then starts in a fraction
# of a second, and no service started by a test holds on to CTest's output pipe after the test has ended.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
env -u DISPLAY wine cmd /c exit </dev/null >/dev/null 2>&1
ctest --test-dir "$game" --output-on-failure -j"$jobs"
wineserver -k
trap - EXIT
say "unit and headless game tests took $((SECONDS - t)) s"

# The smoke test is one of the Linux build's real-window tests: it drives the Windows program as it drives
# the Linux one, from the zip unpacked into an empty folder.
t=$SECONDS
native="$root/build"
# Configured as scripts/test.sh leaves it, whatever an earlier scripts/play.sh turned off.
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DCIMERPAR_GL_CHECKS=ON \
  -DBUILD_TESTING=ON -DCIMERPAR_BUILD_BENCH=ON -DCIMERPAR_BUILD_TOOLS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
logged build-window-tests nice -n 5 cmake --build "$native" -j"$jobs" --target window_tests
# A folder name with accents, as a Hungarian player might give it.
rm -rf "$out/unpacked"
unpacked="$out/unpacked/Címerpárosító"
mkdir -p "$unpacked"
unzip -q "$zip_file" -d "$unpacked"
say "real-window smoke test of the unpacked zip under Wine"
CIMERPAR_WINDOWS_GAME="$unpacked/cimerpar.exe" "$native/tests/window_tests" --gtest_filter='WindowsBuild.*'
say "smoke test took $((SECONDS - t)) s"
say "Windows build and tests passed"
