#!/usr/bin/env bash
# Installs what is missing, checks the layering of the includes and the formatting, builds everything,
# runs clang-tidy over the game's sources and runs every test: once plain (real-window tests included), once
# more under AddressSanitizer and UndefinedBehaviorSanitizer; fuzzes picture decoding briefly; then builds
# the Debian package and checks it, installed and removed again; then builds the Windows zip and tests it
# under Wine (scripts/windows.sh --test) unless CIMERPAR_SKIP_WINDOWS=1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
if [ "${CIMERPAR_SKIP_WINDOWS:-0}" = 1 ]; then
  "$root/scripts/install-deps.sh" build test package
else
  "$root/scripts/install-deps.sh"
fi
"$root/scripts/check-includes.sh"
"$root/scripts/check-format.sh"

# Everything on, whatever an earlier scripts/play.sh left in the build folder's cache. Warnings are errors
# here, and the game the real-window tests run ends at its first OpenGL error; builds for players carry
# neither.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DCIMERPAR_GL_CHECKS=ON \
  -DBUILD_TESTING=ON -DCIMERPAR_BUILD_BENCH=ON -DCIMERPAR_BUILD_TOOLS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$root/build" -j"$jobs"
"$root/scripts/check-tidy.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DCIMERPAR_SANITIZE=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$root/build-sanitize" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs" -LE real-window

"$root/fuzz/build-and-run.sh" -max_total_time=30

"$root/scripts/check-package.sh" "$root/build"

if [ "${CIMERPAR_SKIP_WINDOWS:-0}" != 1 ]; then
  "$root/scripts/windows.sh" --test
fi
echo "All tests passed."
