#!/usr/bin/env bash
# Shows that the player's and the package's presets need only the build section of debian-packages.txt: they
# configure with GoogleTest and Google Benchmark out of find_package's reach and pkg-config seeing only what the
# build section's packages bring (no XTest, no FreeType), while the test preset fails to configure so.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
fail() {
  echo "check-build-deps: $*" >&2
  exit 1
}
if ! command -v apt-cache >/dev/null || ! command -v dpkg-query >/dev/null; then
  echo "check-build-deps: no apt-cache or dpkg-query here; not checked."
  exit 0
fi
work="$(mktemp -d /tmp/cimerpar-build-deps.XXXXXX)"
trap 'rm -rf "$work"' EXIT

# The build section's packages and everything they depend on, and the pkg-config files of those installed.
mapfile -t section < <(sed -n '/^\[build\]$/,/^\[/{/^\[/d;s/#.*//;/^[[:space:]]*$/d;p}' "$root/scripts/debian-packages.txt" |
  awk '{print $1}')
[ ${#section[@]} -gt 0 ] || fail "no [build] section in scripts/debian-packages.txt"
mkdir "$work/pkgconfig"
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces --no-enhances \
  "${section[@]}" 2>/dev/null | grep -v -e '^ ' -e '^<' | sed 's/:.*//' | sort -u >"$work/packages"
# Those installed for the machine's own architecture (or for all): on a machine with a second one (the arm64
# build's libsdl2-dev:arm64 beside libsdl2-dev), a bare name is ambiguous to dpkg-query -L, and the other
# architecture's .pc files are not this build's.
native="$(dpkg --print-architecture)"
dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package} ${Architecture}\n' >"$work/installed" ||
  fail "dpkg-query -W could not list the installed packages"
awk -v native="$native" 'NR == FNR { wanted[$1] = 1; next }
  $1 == "ii" && ($3 == native || $3 == "all") { name = $2; sub(/:.*/, "", name); if (name in wanted) print $2 }' \
  "$work/packages" "$work/installed" >"$work/ours"
[ -s "$work/ours" ] || fail "none of the build section's packages is installed for $native"
xargs dpkg-query -L <"$work/ours" >"$work/files" 2>"$work/files.err" ||
  { cat "$work/files.err" >&2; fail "dpkg-query -L could not list the files of the build section's packages"; }
grep '\.pc$' "$work/files" >"$work/pc-files" || fail "no pkg-config file among the build section's packages' files"
while read -r file; do ln -sf "$file" "$work/pkgconfig/"; done <"$work/pc-files"
for module in sdl2 epoxy libpng; do
  [ -e "$work/pkgconfig/$module.pc" ] || fail "$module.pc is not among the build section's files; is it installed?"
done
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)

cd "$root"
for preset in player package; do
  if ! PKG_CONFIG_LIBDIR="$work/pkgconfig" PKG_CONFIG_PATH="" cmake --preset "$preset" -B "$work/$preset" \
    "${hidden[@]}" >"$work/$preset.log" 2>&1; then
    cat "$work/$preset.log" >&2
    fail "the $preset preset needs more than the build section"
  fi
  echo "check-build-deps: the $preset preset configures with the build section alone"
done
# The same hiding must stop a configure that does look for the test libraries, or it proves nothing.
if PKG_CONFIG_LIBDIR="$work/pkgconfig" PKG_CONFIG_PATH="" cmake --preset test -B "$work/test" "${hidden[@]}" \
  >"$work/test.log" 2>&1; then
  fail "the test preset configured without the test libraries: the check hides nothing"
fi
