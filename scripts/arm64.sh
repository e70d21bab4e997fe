#!/usr/bin/env bash
# The arm64 Debian package (Raspberry Pi OS 64-bit, ARM laptops), cross-built with Debian's cross compiler
# against the arm64 libraries installed beside the machine's own (scripts/package.sh --arch arm64); with --test
# also tests it as a Pi would run it, every arm64 program run through qemu-aarch64-static, the emulator the
# arm64 presets name (CMAKE_CROSSCOMPILING_EMULATOR), not through the kernel's binfmt_misc:
#
#   scripts/arm64.sh           build/arm64-package/cimerpar_VERSION_arm64.deb
#   scripts/arm64.sh --test    the same, then:
#     - the headless tests built for arm64 (the arm64-test preset) under the emulator, through CTest;
#     - the arm64 game on Xvfb: its main menu within 3 levels of the build machine's game's, a deal from its
#       start button, back to the menu, K ending it with status 0 (the test build's window tests, long waits);
#     - scripts/check-package.sh on the arm64 package: its fields and files (those of the build machine's
#       package but for the program), lintian, and its game unpacked and installed with apt-get, started from /;
#     - scripts/check-reproducible.sh arm64: a second build gives the same bytes.
#   scripts/arm64.sh --build-only    builds what --test runs, the second build too, and runs none of it (the
#                                    test command's early build; the test build's window tests are left out)
#
# It installs the arm64 section of scripts/debian-packages.txt, which adds the arm64 architecture to dpkg.
set -euo pipefail
umask 022  # as scripts/package.sh packs
root="$(cd "$(dirname "$0")/.." && pwd)"
logs="$root/build/arm64-logs"
jobs="$(nproc)"
label="arm64"
. "$root/scripts/lib.sh"
parse_build_option "$@"
cd "$root"

if ((build_tests)); then
  # The build machine's test build drives the arm64 game in its window tests.
  "$root/scripts/install-deps.sh" build test package arm64
fi
t=$SECONDS
logged package "$root/scripts/package.sh" --arch arm64
deb="$(build_output "$root/build/arm64-package" 'cimerpar_*_arm64.deb')"
say "made $deb in $((SECONDS - t)) s"
((build_tests)) || exit 0

t=$SECONDS
logged configure-tests cmake --preset arm64-test
logged build-tests nice -n 5 cmake --build --preset arm64-test -j"$jobs"
say "built the arm64 tests in $((SECONDS - t)) s"
if ((!run_tests)); then
  "$root/scripts/check-reproducible.sh" --build-only arm64
  exit 0
fi

# --- Tests under the emulator ---------------------------------------------------------------------------

t=$SECONDS
IFS=';' read -ra emulator <<<"$(cmake_cached build/arm64-test CMAKE_CROSSCOMPILING_EMULATOR)"
# The emulator's first start, on one test program: judged by the tests it lists in the try's log ($1), and
# tried twice, since a first start under load can fail by chance.
emulator_lists_tests() {
  "${emulator[@]}" build/arm64-test/tests/geometry_tests --gtest_list_tests </dev/null && grep -q '^  [A-Za-z]' "$1"
}
twice emulator-start emulator_lists_tests
say "headless tests under ${emulator[*]}"
ctest --preset arm64-test -j"$jobs"
say "headless tests took $((SECONDS - t)) s"

# The window tests and the package build of the build machine, which the arm64 ones are held to.
t=$SECONDS
logged build-window-tests test_build window_tests
logged native-package "$root/scripts/package.sh"
say "the build machine's window tests and package ready in $((SECONDS - t)) s"

t=$SECONDS
say "the arm64 game on Xvfb under the emulator"
CIMERPAR_ARM64_GAME="$root/build/arm64-package/cimerpar" \
  CIMERPAR_GAME_EMULATOR="$(cmake_cached build/arm64-package CMAKE_CROSSCOMPILING_EMULATOR)" \
  "$(preset_folder test)/tests/window_tests" --gtest_filter='Arm64Build.*'
say "the arm64 game's window test took $((SECONDS - t)) s"

t=$SECONDS
"$root/scripts/check-package.sh" "$root/build/arm64-package"
say "the arm64 package's checks took $((SECONDS - t)) s"

t=$SECONDS
"$root/scripts/check-reproducible.sh" arm64
say "the second arm64 build took $((SECONDS - t)) s"
say "arm64 package and tests passed in $((SECONDS - started)) s"
