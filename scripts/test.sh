#!/usr/bin/env bash
# Installs what is missing, checks the layering of the includes and the formatting, builds everything,
# runs clang-tidy over the game's sources and runs every test: once plain (real-window tests included), once
# more under AddressSanitizer and UndefinedBehaviorSanitizer; fuzzes picture decoding briefly; then builds
# the Debian package as scripts/package.sh does and checks it, installed and removed again, and that a second
# build of it gives the same bytes; then builds the arm64 package and tests it under qemu-aarch64-static
# (scripts/arm64.sh --test) unless CIMERPAR_SKIP_ARM64=1; then builds the Windows installer and zip and tests
# them under Wine (scripts/windows.sh --test), and that a second build of them gives the same bytes, unless
# CIMERPAR_SKIP_WINDOWS=1. Each purpose has a build folder of its own (CMakePresets.json).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
sections=(build test package)
# The arm64 section adds the arm64 architecture to dpkg: only this command (and scripts/arm64.sh) installs it.
[ "${CIMERPAR_SKIP_ARM64:-0}" = 1 ] || sections+=(arm64)
[ "${CIMERPAR_SKIP_WINDOWS:-0}" = 1 ] || sections+=(windows)
"$root/scripts/install-deps.sh" "${sections[@]}"
"$root/scripts/check-includes.sh"
"$root/scripts/check-format.sh"
"$root/scripts/check-build-deps.sh"
cd "$root"

# Warnings are errors here, and the game the real-window tests run ends at its first OpenGL error; builds for
# players carry neither.
cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs"
"$root/scripts/check-tidy.sh" "$root/build/test"
ctest --preset test -j"$jobs"

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"

"$root/fuzz/build-and-run.sh" -max_total_time=30

"$root/scripts/package.sh"
"$root/scripts/check-package.sh" "$root/build/package" "$root/build/test"
"$root/scripts/check-reproducible.sh" deb

if [ "${CIMERPAR_SKIP_ARM64:-0}" != 1 ]; then
  "$root/scripts/arm64.sh" --test
fi

if [ "${CIMERPAR_SKIP_WINDOWS:-0}" != 1 ]; then
  "$root/scripts/windows.sh" --test
  "$root/scripts/check-reproducible.sh" windows
fi
echo "All tests passed."
