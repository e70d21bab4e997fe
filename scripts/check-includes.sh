#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above it, of a target it does not depend on, by a
# "../" path, or of a library its folder does not use. The compiler's include folders cannot refuse these.
# The game's layering comes from a configured build folder (default: build/test).
#
#   scripts/check-includes.sh [BUILD]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build/test}")"
cd "$root"
[ -f "$build/layering.txt" ] ||
  { echo "check-includes: no $build/layering.txt; configure that build first (cmake --preset test)" >&2; exit 1; }

# Which headers each folder (or single file) may include: the targets whose public headers it reaches, and
# the libraries it uses. The most specific path wins. A header beside the including file is always allowed.
# The game's folders: as their cimerpar_layer calls declare them (cmake/layering.cmake), each with its own
# target first and its include root, from which its headers are included as "<target>/<name>.h".
game_rules="$(cat "$build/layering.txt")"
# The tests', benchmarks', fuzzer's and tools' folders, and the include roots of the test support.
declare -A include_root=(
  [test_pictures]=tests/support/pictures/include
  [test_input]=tests/support/input/include
  [test_game]=tests/support/game/include
  [harness]=tests/window
  [looks]=tests/window
)
rules="
tests/support/pictures | test_pictures engine platform                   |
tests/support/input    | test_input platform geometry                    |
tests/support/game     | test_game test_input test_pictures shell menu game engine picture platform geometry |
tests/geometry         | geometry                                        | gtest
tests/engine           | engine geometry picture test_pictures           | gtest glm
tests/platform         | platform platform_sdl test_input geometry       | gtest
tests/renderer         | engine_gl engine picture                        | gtest gl
tests/platform/sdl_key_table_test.cpp | platform platform_sdl          | gtest sdl
tests/decoding         | picture_files picture test_pictures             | gtest
tests/game             | shell menu board hud game engine picture picture_files platform test_game test_pictures | gtest glm
tests/pictures         | picture_files picture test_pictures             | gtest png
tests/window           | looks harness picture platform platform_sdl engine engine_gl test_pictures | gtest x11 png sdl
tests/window/looks     | looks harness test_pictures                     | gtest x11
tests/window/harness   | harness test_pictures                           | gtest x11 png
bench/frame_bench.cpp  | shell game engine engine_gl picture picture_files platform platform_sdl test_pictures |
bench/logic_bench.cpp  | shell game engine picture platform test_input geometry | benchmark
bench/soak.cpp         | test_game test_pictures shell game engine picture picture_files platform |
bench/startup_bench.cpp | test_pictures shell game engine picture picture_files platform | x11
bench/floor_window.cpp | game geometry picture picture_files platform platform_sdl engine_gl | sdl gl
bench/floor_picture.h  | game geometry picture engine_gl                 |
bench/floor_picture.cpp | game geometry picture engine_gl                | gl
tests/swap_probe       |                                                 |
fuzz                   | picture_files picture                           | zlib
tools/picgen           |                                                 | freetype png
"

# The library a header in angle brackets belongs to, by its name; none for the C and C++ standard libraries
# and the system's own headers.
library_of() {
  case "$1" in
    SDL*) library=sdl ;;
    epoxy/* | GL/* | GLES*) library=gl ;;
    glm/*) library=glm ;;
    png.h | pngconf.h) library=png ;;
    X11/*) library=x11 ;;
    ft2build.h | freetype/*) library=freetype ;;
    zlib.h) library=zlib ;;
    gtest/* | gmock/*) library=gtest ;;
    benchmark/*) library=benchmark ;;
    *) library="" ;;
  esac
}

# The rules, parsed once: path -> its targets and its libraries, each padded with spaces for matching.
declare -A rule_targets rule_libraries
while IFS='|' read -r path targets libraries include; do
  path="${path// /}"
  [ -z "$path" ] && continue
  rule_targets[$path]=" $targets "
  rule_libraries[$path]=" $libraries "
  include="${include// /}"
  if [ -n "$include" ]; then
    read -r target _ <<<"$targets"
    include_root[$target]=$include
  fi
done <<<"$game_rules$rules"

# Every source file, and every public header by the name it is included with -> its target.
mapfile -t files < <(find src tests bench fuzz tools -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) | sort)
declare -A exists owner
for file in "${files[@]}"; do exists[$file]=1; done
for target in "${!include_root[@]}"; do
  prefix="${include_root[$target]}/"
  # A root may hold other targets' folders too (the window tests' helpers): each names its own.
  for file in "${files[@]}"; do
    [[ "$file" == "$prefix$target/"* ]] && owner[${file#"$prefix"}]=$target
  done
done

failures=0
fail() {
  echo "$1: $2" >&2
  failures=$((failures + 1))
}

include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'
for file in "${files[@]}"; do
  # The most specific rule: the file itself, else the nearest folder above it that has one.
  path="$file"
  while [ -z "${rule_targets[$path]+set}" ] && [[ "$path" == */* ]]; do path="${path%/*}"; done
  if [ -z "${rule_targets[$path]+set}" ]; then
    fail "$file" "no include rule covers this folder; declare it with cimerpar_layer, or add it to scripts/check-includes.sh"
    continue
  fi
  targets="${rule_targets[$path]}"
  libraries="${rule_libraries[$path]}"
  folder="${file%/*}"
  number=0
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    [[ "$line" =~ $include_pattern ]] || continue
    header="${BASH_REMATCH[2]}"
    if [ "${BASH_REMATCH[1]}" = "<" ]; then
      library_of "$header"
      if [ -n "$library" ] && [[ "$libraries" != *" $library "* ]]; then
        fail "$file:$number" "<$header> is $library, which this folder may not use"
      fi
    elif [[ "$header" == *..* ]]; then
      fail "$file:$number" "\"$header\" climbs out of its folder"
    elif [[ "$header" != */* ]] && [ -n "${exists[$folder/$header]+set}" ]; then
      :  # a header beside the file: the target's own
    elif [ -z "${owner[$header]+set}" ]; then
      fail "$file:$number" "\"$header\" is in no target's include root"
    elif [[ "$targets" != *" ${owner[$header]} "* ]]; then
      fail "$file:$number" "\"$header\" belongs to ${owner[$header]}, which this folder may not use"
    elif [ "${header%%/*}" != "${owner[$header]}" ]; then
      fail "$file:$number" "\"$header\" belongs to ${owner[$header]}: its prefix must name that target"
    fi
  done <"$file"
done

if [ "$failures" -gt 0 ]; then
  echo "check-includes: $failures include(s) break the layering" >&2
  exit 1
fi
echo "check-includes: every include keeps to its layer"
