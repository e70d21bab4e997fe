#!/usr/bin/env bash
# Builds the Windows installer and zip with MinGW-w64 and NSIS from Debian's packages alone (the windows
# preset); with --test also runs the tests under Wine.
#
#   scripts/windows.sh                build/windows/cimerpar-VERSION-windows-x86_64-setup.exe and
#                                     build/windows/cimerpar-VERSION-windows-x86_64.zip
#   scripts/windows.sh --test         the same, then the unit and headless game tests, a real-window smoke
#                                     test of the zip, the installer's install, game and uninstall, and a
#                                     second build that must give the same bytes (scripts/check-reproducible.sh)
#   scripts/windows.sh --build-only   builds what --test runs, the second build too, and runs none of it (the
#                                     test command's early build; the test build's window tests are left out)
#
# The libraries come from the library cache into build/windows-libraries (scripts/cross-libraries.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/windows"
logs="$build/logs"
jobs="$(nproc)"
label="windows"
. "$root/scripts/lib.sh"
parse_build_option "$@"

# The Linux build's sections too: CMake, GLM's and GoogleTest's sources, and the real-window tests.
"$root/scripts/install-deps.sh" build test windows
cross_build windows cimerpar
cd "$root"
"$root/scripts/windows-zip.sh" "$build"
t=$SECONDS
"$root/scripts/windows-installer.sh" "$build"
say "made the installer in $((SECONDS - t)) s"

((build_tests)) || exit 0
if ((!run_tests)); then
  "$root/scripts/check-reproducible.sh" --build-only windows
  exit 0
fi

# --- Tests under Wine ---------------------------------------------------------------------------------

# Wine's settings as the preset's emulator gives them to the tests: the prefix, no first-run offers of Mono
# and Gecko (which could wait for an answer), no debugging chatter.
IFS=';' read -ra emulator <<<"$(cmake_cached "$build" CMAKE_CROSSCOMPILING_EMULATOR)"
for word in "${emulator[@]}"; do
  if [[ "$word" == *=* ]]; then export "${word?}"; fi
done
[ -n "${WINEPREFIX:-}" ] || fail "the windows preset's emulator names no WINEPREFIX"
unset WINEPATH  # a DLL missing from the zip must show as missing

# A prefix Wine can run programs in: its registry and its system folder.
prefix_usable() { [ -f "$1/system.reg" ] && [ -d "$1/drive_c/windows/system32" ]; }

# A try of twice: makes Wine prefix $2 afresh. wineboot's status is not trusted: it has ended non-zero with
# the prefix made whole and a log that reads as a success. What it left is judged instead, once the server
# has finished writing the registry. Its log keeps Wine's errors, which the tests' settings hide.
make_prefix() {
  local prefix=$2 status=0
  rm -rf "$prefix"
  WINEPREFIX="$prefix" WINEDEBUG=err+all,fixme-all env -u DISPLAY wineboot -i </dev/null || status=$?
  WINEPREFIX="$prefix" wineserver -w || true
  # Above 128, a signal ended it: main() itself returns 0 on every path that ends there.
  echo "wineboot -i ended with status $status"
  prefix_usable "$prefix"
}

if ! prefix_usable "$WINEPREFIX"; then
  t=$SECONDS
  twice wineboot make_prefix "$WINEPREFIX"
  say "prepared the Wine prefix in $((SECONDS - t)) s"
fi

# Wine's first start in the prefix: one Wine server with its services for the whole run, then one program.
# Each test then starts in a fraction of a second, and no service started by a test holds on to CTest's
# output pipe after the test has ended. A first start can fail by chance under load: a second try starts a
# new server.
start_wine() {
  wineserver -k 2>/dev/null || true
  wineserver -w || true
  wineserver -p && env -u DISPLAY wine cmd /c exit </dev/null
}

t=$SECONDS
say "unit and headless game tests under Wine"
trap 'wineserver -k 2>/dev/null || true' EXIT
twice wine-start start_wine
ctest --preset windows -j"$jobs"
wineserver -k
trap - EXIT
say "unit and headless game tests took $((SECONDS - t)) s"

# The smoke test is one of the Linux build's real-window tests (the test preset's): it drives the Windows
# program as it drives the Linux one, from the zip unpacked into an empty folder.
t=$SECONDS
logged build-window-tests test_build window_tests
window_tests="$(preset_folder test)/tests/window_tests"
# A folder name with accents, as a Hungarian player might give it.
rm -rf "$build/unpacked"
unpacked="$build/unpacked/Címerpárosító"
mkdir -p "$unpacked"
unzip -q "$(build_output "$build" 'cimerpar-*-windows-x86_64.zip')" -d "$unpacked"
say "real-window smoke test of the unpacked zip under Wine"
CIMERPAR_WINDOWS_GAME="$unpacked/cimerpar.exe" "$window_tests" --gtest_filter='WindowsBuild.*'
say "smoke test took $((SECONDS - t)) s"

# The installer in a fresh prefix of its own: nothing of an earlier run is there, and the zip's prefix stays
# as it was. Removed again once the test has passed.
t=$SECONDS
installer_prefix="$build/wine-installer-prefix"
twice wineboot-installer make_prefix "$installer_prefix"
say "installer test: silent install, the game from its Start-menu entry, silent uninstall"
WINEPREFIX="$installer_prefix" CIMERPAR_WINDOWS_GAME="$unpacked/cimerpar.exe" \
  CIMERPAR_WINDOWS_INSTALLER="$(build_output "$build" 'cimerpar-*-windows-x86_64-setup.exe')" \
  "$window_tests" --gtest_filter='WindowsInstaller.*'
rm -rf "$installer_prefix"
say "installer test took $((SECONDS - t)) s"

t=$SECONDS
"$root/scripts/check-reproducible.sh" windows
say "the second Windows build took $((SECONDS - t)) s"
say "Windows build and tests passed"
