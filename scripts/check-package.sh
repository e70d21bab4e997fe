#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made, for real: its fields and files, lintian, the desktop
# entry and metainfo validators, the game unpacked anywhere and installed with apt-get, each started from / in a
# real window by the test build's window tests, and a clean removal. Installing needs root; others get every
# check but the install and removal, and are told so.
# A package of another architecture (build/arm64-package, cross-built) is checked the same way, its game run
# through the emulator its build names (CMAKE_CROSSCOMPILING_EMULATOR), and its files must be the build machine's
# package's (build/package), but for the program.
#
#   scripts/check-package.sh [PACKAGE_FOLDER [TEST_FOLDER]]    default: build/package and the test build's
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/lib.sh"
package="$(cd "${1:-$root/build/package}" && pwd)"
tests="$(cd "${2:-$(preset_folder test)}" && pwd)"
heading() { printf '\n== %s\n' "$*"; }
# Another apt-get on the machine holds the lock for a while: wait for it rather than fail.
apt_get() { apt-get -o DPkg::Lock::Timeout=900 "$@"; }

# The package players get: Release, without the OpenGL checks the test build has.
[ "$(cmake_cached "$package" CMAKE_BUILD_TYPE)" = Release ] && [ "$(cmake_cached "$package" CIMERPAR_GL_CHECKS)" = OFF ] ||
  fail "$package is not built as scripts/package.sh builds (Release, CIMERPAR_GL_CHECKS off)"
version="$(cmake_cached "$package" CMAKE_PROJECT_VERSION)"
native="$(dpkg --print-architecture)"
# A cross build runs its programs through an emulator; its package is of the architecture it builds for.
emulator="$(cmake_cached "$package" CMAKE_CROSSCOMPILING_EMULATOR)"
if [ -n "$emulator" ]; then
  deb="$(build_output "$package" "cimerpar_${version}_*.deb")"
  arch="${deb##*_}" arch="${arch%.deb}"
  [ "$arch" != "$native" ] || fail "$package is cross-built, but its package is for this machine ($native)"
  export CIMERPAR_GAME_EMULATOR="$emulator"
else
  arch="$native"
  deb="$package/cimerpar_${version}_${arch}.deb"
fi
[ -f "$deb" ] || fail "no $deb; scripts/package.sh makes it"
heading "$deb"
echo "$(stat -c %s "$deb") bytes, installed size $(dpkg-deb --field "$deb" Installed-Size) KiB"

heading "the window tests that start the game, in $tests"
cmake --build "$tests" -j"$(nproc)" --target window_tests

heading "dpkg-deb --info"
dpkg-deb --info "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = cimerpar ] || fail "Package is not cimerpar"
[ "$(field Version)" = "$version" ] || fail "Version is not $version"
[ "$(field Section)" = games ] || fail "Section is not games"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is $(field Architecture), not $arch"
[[ "$(field Homepage)" == https://* ]] || fail "no https Homepage"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Description | wc -l)" -ge 2 ] || fail "no long description"
depends="$(field Depends)"
depended="$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")"
for needed in libgl1 libegl1 libgles2 libgl1-mesa-dri libsdl2-2.0-0 libepoxy0 libpng16-16 libc6 libstdc++6; do
  grep -qxF "$needed" <<<"$depended" || fail "Depends lacks $needed: $depends"
done

heading "dpkg-deb --contents"
contents="$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|')"
for file in /usr/games/cimerpar /usr/share/applications/io.github.cimerpar.desktop \
  /usr/share/metainfo/io.github.cimerpar.metainfo.xml /usr/share/doc/cimerpar/copyright \
  /usr/share/doc/cimerpar/changelog.gz /usr/share/man/man6/cimerpar.6.gz \
  /usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/cimerpar.png; do
  grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
# The picture folders as the build lists them, each holding what its folder under assets/ holds.
folders="$(cmake_cached "$package" CIMERPAR_PICTURE_FOLDERS | tr ';' ' ')"
[ -n "$folders" ] || fail "$package's build lists no picture folders"
for folder in $folders; do
  packed="$(sed -n "s|^/usr/share/games/cimerpar/$folder/\([^/]\+\)$|\1|p" <<<"$contents" | sort)"
  [ "$packed" = "$(cd "$root/assets/$folder" && ls | sort)" ] ||
    fail "/usr/share/games/cimerpar/$folder does not hold what assets/$folder holds"
done
extra="$(sed -n 's|^/usr/share/games/cimerpar/\([^/]\+\)/.*|\1|p' <<<"$contents" | sort -u | grep -vxF -f <(tr ' ' '\n' <<<"$folders") || true)"
[ -z "$extra" ] || fail "picture folders the build does not list: $extra"
outside="$(grep -v '^/usr/\(games\|share\)/' <<<"$contents" | grep -vx '/\|/usr/' || true)"
[ -z "$outside" ] || fail "files outside /usr/games and /usr/share: $outside"
echo "$(grep -c '[^/]$' <<<"$contents") files, all in /usr/games and /usr/share"

if [ "$arch" != "$native" ]; then
  heading "the same files as the $native package's, but for the program"
  native_deb="$root/build/package/cimerpar_${version}_${native}.deb"
  [ -f "$native_deb" ] || fail "no $native_deb to compare with; scripts/package.sh makes it"
  # Mode, owner, size, time and name of every member, and every file's MD5 sum, the program's left out.
  members() { dpkg-deb --contents "$1" | awk '$6 != "./usr/games/cimerpar" {print $1, $2, $3, $4, $5, $6}'; }
  sums() { dpkg-deb --info "$1" md5sums | grep -v ' usr/games/cimerpar$'; }
  diff <(members "$native_deb") <(members "$deb") || fail "the files differ from $native_deb's"
  diff <(sums "$native_deb") <(sums "$deb") || fail "the files' contents differ from $native_deb's"
  [ "$(dpkg-deb --contents "$deb" | grep -c ' ./usr/games/cimerpar$')" -eq 1 ] || fail "no /usr/games/cimerpar"
  echo "$(members "$deb" | wc -l) members and $(sums "$deb" | wc -l) files' sums alike"
fi

unpacked="$(mktemp -d /tmp/cimerpar-unpacked.XXXXXX)"
cleanup() {
  rm -rf "$unpacked"
  if dpkg-query -W -f='${Status}' cimerpar 2>/dev/null | grep -q "ok installed"; then
    apt_get remove -y -q cimerpar >/dev/null || true
  fi
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$unpacked"
program_type="$(file -b "$unpacked/usr/games/cimerpar")"
grep -q ', stripped' <<<"$program_type" || fail "the program is not stripped"
if [ "$arch" = arm64 ]; then
  grep -q 'ARM aarch64' <<<"$program_type" || fail "the program is not an arm64 one: $program_type"
fi
for gz in usr/share/doc/cimerpar/changelog.gz usr/share/man/man6/cimerpar.6.gz; do
  # gzip -n keeps neither the name nor the time in the header: bytes 4 to 7 (time) are zero, flag 3 (name) unset.
  [ "$(od -An -tx1 -j3 -N5 "$unpacked/$gz" | tr -d ' ')" = 0000000000 ] || fail "$gz keeps a name or a time"
done
top="$(zcat "$unpacked/usr/share/doc/cimerpar/changelog.gz" | sed -n '1s/^cimerpar (\([^)]*\)).*/\1/p')"
[ "$top" = "$version" ] || fail "the changelog's top entry is $top, not $version"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$unpacked/usr/share/metainfo/io.github.cimerpar.metainfo.xml" ||
  fail "the metainfo has no release $version"

heading "lintian (fails on errors; warnings and infos listed)"
lintian_status=0
lintian --fail-on error --display-info "$deb" >"$unpacked/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$unpacked/lintian.log" || true
[ "$lintian_status" -eq 0 ] || fail "lintian found errors"

heading "desktop-file-validate"
desktop-file-validate "$unpacked/usr/share/applications/io.github.cimerpar.desktop"
echo "valid"

heading "appstreamcli validate --no-net --strict"
overrides=()
# AppStream before 1.0 (Debian 12 has 0.16) does not know the <developer> block that 1.0 asks for.
if dpkg --compare-versions "$(appstreamcli --version | sed -n 's/^AppStream version: //p')" lt 1.0; then
  overrides=(--override=unknown-tag=pedantic)
  echo "AppStream before 1.0: ${overrides[*]}"
fi
appstreamcli validate --no-net --strict --pedantic "${overrides[@]}" \
  "$unpacked/usr/share/metainfo/io.github.cimerpar.metainfo.xml"

# The game from a given program path, started from /, in a real window (through CIMERPAR_GAME_EMULATOR, for a
# package of another architecture): its main menu with every picture found, and K ends it with status 0.
play() {
  CIMERPAR_PACKAGED_GAME="$1" "$tests/tests/window_tests" --gtest_filter='PackagedGame.*' >"$unpacked/play.log" 2>&1 ||
    { cat "$unpacked/play.log"; fail "$1 did not show its main menu or end with K"; }
  grep -q '^\[       OK \] PackagedGame.MainMenuFromRootAndKEndsIt' "$unpacked/play.log" ||
    { cat "$unpacked/play.log"; fail "the packaged game's window test did not run"; }
  echo "$1${CIMERPAR_GAME_EMULATOR:+ (through $CIMERPAR_GAME_EMULATOR)}: main menu shown from /, K ended it with status 0"
}

heading "the unpacked package runs where it lies"
play "$unpacked/usr/games/cimerpar"

if [ "$(id -u)" -ne 0 ]; then
  echo
  echo "NOT CHECKED: installing and removing the package need root; run this as root for them."
  exit 0
fi

heading "apt-get install ./$(basename "$deb")"
if dpkg-query -W -f='${Status}' cimerpar 2>/dev/null | grep -q "ok installed"; then apt_get remove -y -q cimerpar; fi
DEBIAN_FRONTEND=noninteractive apt_get install -y -q --no-install-recommends "$deb"
play /usr/games/cimerpar

heading "apt-get remove cimerpar"
DEBIAN_FRONTEND=noninteractive apt_get remove -y -q cimerpar
status="$(dpkg-query -W -f='${Status}' cimerpar 2>/dev/null || true)"
[ -z "$status" ] || [ "$status" = "unknown ok not-installed" ] || fail "after removal cimerpar is '$status'"
left="$(while read -r path; do [ "$path" = / ] || [ ! -e "$path" ] || [ -d "$path" ] || echo "$path"; done <<<"$contents")"
[ -z "$left" ] || fail "left behind: $left"
[ ! -e /usr/share/games/cimerpar ] || fail "/usr/share/games/cimerpar is left behind"
echo "removed, no file left"
echo
echo "The package checks passed."
