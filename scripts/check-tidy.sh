#!/usr/bin/env bash
# Runs clang-tidy's bugprone and performance checks (.clang-tidy) over the game's sources, with the compile
# commands of a configured build folder (default: build/test). Any finding fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/test}"
runner=""
for candidate in run-clang-tidy run-clang-tidy-14; do
  if command -v "$candidate" >/dev/null; then
    runner="$candidate"
    break
  fi
done
if [ -z "$runner" ]; then
  echo "check-tidy: run-clang-tidy not found; scripts/install-deps.sh test installs it." >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: no compile commands in $build; configure it first." >&2
  exit 1
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! "$runner" -p "$build" -j"$(nproc)" -quiet "$root/src/.*" >"$log" 2>&1; then
  grep -E -A3 '(warning|error):' "$log" >&2 || cat "$log" >&2
  echo "check-tidy: clang-tidy found the faults above." >&2
  exit 1
fi
echo "check-tidy: $(grep -c '^clang-tidy' "$log") files clean."
