#!/usr/bin/env bash
# Instructions a frame takes, counted exactly by callgrind with Mesa's software rasteriser in one thread, for
# each screen against the floor (one fitted picture), on each path: a figure that holds on a busy machine,
# where frame times swing. Not frame time: memory stalls and the rasteriser's threads are left out.
#
#   bench/frame_instructions.sh BUILD [FRAMES]   in an X display, as cimerpar_frame_bench; PATHS="gl33 es2"
#   picks paths (default: all four), GALLIUM_DRIVER=softpipe the other rasteriser
set -euo pipefail
build="${1:?usage: $0 BUILD [FRAMES]}"
frames="${2:-20}"
bench="$build/bench/cimerpar_frame_bench"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export LP_NUM_THREADS=0 SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-x11}" LIBGL_ALWAYS_SOFTWARE=1

count() {  # SCREEN PATH: instructions a frame
  valgrind --tool=callgrind --smc-check=all-non-file --collect-atstart=no --toggle-collect='*profiledFrame*' \
    --callgrind-out-file="$out/$1.$2" "$bench" --alone "$1" "$2" "$frames" >/dev/null 2>"$out/log.$1.$2"
  echo $(($(awk '/^(summary|totals):/ {print $2; exit}' "$out/$1.$2") / frames))
}

echo "instructions a frame (millions) and the ratio to the floor's, ${GALLIUM_DRIVER:-llvmpipe} on $DISPLAY"
millions() { awk -v n="$1" 'BEGIN {printf "%.1f", n / 1e6}'; }

row() {  # PATH: one line, its screens counted one after another
  local floor n line
  floor=$(count floor "$1")
  line="  $1: floor $(millions "$floor")"
  for screen in menu settings board; do
    n=$(count "$screen" "$1")
    line+="  $screen $(millions "$n") x$(awk -v a="$n" -v b="$floor" 'BEGIN {printf "%.2f", a / b}')"
  done
  echo "$line" >"$out/row.$1"
}

# The paths side by side: counts do not depend on the machine's load.
paths=(${PATHS:-gl33 gl21 es3 es2})
for p in "${paths[@]}"; do row "$p" & done
wait
for p in "${paths[@]}"; do cat "$out/row.$p"; done
