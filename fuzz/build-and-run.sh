#!/usr/bin/env bash
# Builds the picture fuzzer with clang (the fuzz preset, in build/fuzz) and runs it over the seeds, the found
# cases and the game's pictures; any crash, leak, hang, broken promise or printed word fails. Arguments go to
# libFuzzer (default: -max_total_time=30); --build-only alone builds it and runs nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
(cd "$root" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j"$(nproc)")
[ "${1:-}" != --build-only ] || exit 0

# New inputs go to a corpus in the build folder; the committed ones stay as they are.
corpus="$build/fuzz-corpus"
findings="$build/fuzz-findings"
mkdir -p "$corpus" "$findings"
[ $# -gt 0 ] || set -- -max_total_time=30
if ! "$build/fuzz/picture_fuzzer" -timeout=5 -detect_leaks=1 -dict="$root/fuzz/picture.dict" \
  -artifact_prefix="$findings/" "$@" "$corpus" "$root/fuzz/seeds" "$root/fuzz/regressions" "$root/assets"; then
  echo "The picture fuzzer found a fault; the input is in $findings." >&2
  exit 1
fi
