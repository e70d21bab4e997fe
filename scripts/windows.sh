#!/usr/bin/env bash
# Builds the Windows installer and zip with MinGW-w64 and NSIS from Debian's packages alone (the windows
# preset); with --test also runs the tests under Wine.
#
#   scripts/windows.sh           build/windows/cimerpar-VERSION-windows-x86_64-setup.exe and
#                                build/windows/cimerpar-VERSION-windows-x86_64.zip
#   scripts/windows.sh --test    the same, then the unit and headless game tests, a real-window smoke test of
#                                the zip, and the installer's install, game and uninstall
#
# The libraries are built once into build/windows-libraries (scripts/windows-libraries.sh) and reused.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/windows"
logs="$build/logs"
jobs="$(nproc)"
run_tests=0
case "${1:-}" in
  "") ;;
  --test) run_tests=1 ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

label="windows"
. "$root/scripts/logged-steps.sh"

# The Linux build's sections too: CMake, GLM's and GoogleTest's sources, and the real-window tests.
"$root/scripts/install-deps.sh" build test windows
"$root/scripts/windows-libraries.sh"
mkdir -p "$logs"
cd "$root"

t=$SECONDS
logged configure-game cmake --preset windows
if ((run_tests)); then
  logged build-game nice -n 5 cmake --build --preset windows -j"$jobs"
else
  logged build-game nice -n 5 cmake --build --preset windows -j"$jobs" --target cimerpar
fi
say "built the game in $((SECONDS - t)) s"
"$root/scripts/windows-zip.sh" "$build"
t=$SECONDS
"$root/scripts/windows-installer.sh" "$build"
say "made the installer in $((SECONDS - t)) s"

((run_tests)) || exit 0

# --- Tests under Wine ---------------------------------------------------------------------------------

# Wine's settings as the preset's emulator gives them to the tests: the prefix, no first-run offers of Mono
# and Gecko (which could wait for an answer), no debugging chatter.
IFS=';' read -ra emulator <<<"$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$build/CMakeCache.txt")"
for word in "${emulator[@]}"; do
  if [[ "$word" == *=* ]]; then export "${word?}"; fi
done
[ -n "${WINEPREFIX:-}" ] || { echo "windows.sh: the windows preset's emulator names no WINEPREFIX" >&2; exit 1; }
unset WINEPATH  # a DLL missing from the zip must show as missing
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  t=$SECONDS
  rm -rf "$WINEPREFIX"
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
ctest --preset windows -j"$jobs"
wineserver -k
trap - EXIT
say "unit and headless game tests took $((SECONDS - t)) s"

# The smoke test is one of the Linux build's real-window tests (the test preset's): it drives the Windows
# program as it drives the Linux one, from the zip unpacked into an empty folder.
t=$SECONDS
logged configure-window-tests cmake --preset test
logged build-window-tests nice -n 5 cmake --build --preset test -j"$jobs" --target window_tests
# A folder name with accents, as a Hungarian player might give it.
rm -rf "$build/unpacked"
unpacked="$build/unpacked/Címerpárosító"
mkdir -p "$unpacked"
unzip -q "$build"/cimerpar-*-windows-x86_64.zip -d "$unpacked"
say "real-window smoke test of the unpacked zip under Wine"
CIMERPAR_WINDOWS_GAME="$unpacked/cimerpar.exe" "$root/build/test/tests/window_tests" --gtest_filter='WindowsBuild.*'
say "smoke test took $((SECONDS - t)) s"

# The installer in a fresh prefix of its own: nothing of an earlier run is there, and the zip's prefix stays
# as it was. Removed again once the test has passed.
t=$SECONDS
installer_prefix="$build/wine-installer-prefix"
rm -rf "$installer_prefix"
logged wineboot-installer env -u DISPLAY WINEPREFIX="$installer_prefix" wineboot -i
WINEPREFIX="$installer_prefix" wineserver -w
say "installer test: silent install, the game from its Start-menu entry, silent uninstall"
WINEPREFIX="$installer_prefix" CIMERPAR_WINDOWS_GAME="$unpacked/cimerpar.exe" \
  CIMERPAR_WINDOWS_INSTALLER="$(ls "$build"/cimerpar-*-windows-x86_64-setup.exe)" \
  "$root/build/test/tests/window_tests" --gtest_filter='WindowsInstaller.*'
rm -rf "$installer_prefix"
say "installer test took $((SECONDS - t)) s"
say "Windows build and tests passed"
