# What the build and test scripts share: progress lines, logged steps, a second try for steps that can fail
# by chance, a build's cached settings, the presets' folders, the test build, the scripts' common options and
# their outputs. Sourced, not run.
# Steps that log set `logs` (the folder for their logs) first; `label` names the script in progress lines.
label="${label:-$(basename "$0" .sh)}"
started=$SECONDS
say() { printf '[%s %4ds] %s\n' "$label" $((SECONDS - started)) "$*"; }
fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# Runs a step with its output in $logs/NAME.log; on failure shows the log's end and stops.
logged() {
  local name=$1
  shift
  mkdir -p "$logs"
  if ! "$@" >"$logs/$name.log" 2>&1; then
    tail -n 40 "$logs/$name.log" >&2
    fail "$name failed; the whole log: $logs/$name.log"
  fi
}

# twice NAME STEP [ARGUMENT...]
# For a step whose failure can be transient (the network, a program's first start under load): runs function
# STEP up to twice, each try's output in a log of its own, $logs/NAME.log then $logs/NAME.try2.log, both kept.
# STEP is given the try's log, then the arguments; it judges by what the program left, not only by its
# status, and clears what a failed try left before it starts. It runs without `set -e`: its last command's
# status is its verdict.
twice() {
  local name=$1 step=$2 try try_log
  shift 2
  mkdir -p "$logs"
  for try in 1 2; do
    try_log="$logs/$name.log"
    ((try == 1)) || try_log="$logs/$name.try$try.log"
    if "$step" "$try_log" "$@" >"$try_log" 2>&1; then
      ((try == 1)) || say "$name passed at the second try; the first try's log: $logs/$name.log"
      return 0
    fi
    say "$name failed at try $try; its log: $try_log"
  done
  tail -n 40 "$try_log" >&2
  fail "$name failed twice; the logs: $logs/$name.log and $try_log"
}

# The value of setting NAME in build folder BUILD's CMakeCache.txt (empty when it is not set there).
cmake_cached() {
  [ -f "$1/CMakeCache.txt" ] || fail "$1 is no configured build folder (no CMakeCache.txt)"
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

# The one file in FOLDER whose name matches PATTERN: a build's output, found by its pattern since the name
# holds the version.
build_output() {
  local matches=("$1"/$2)
  [ -e "${matches[0]}" ] || fail "no $2 in $1; build it first"
  [ ${#matches[@]} -eq 1 ] || fail "more than one $2 in $1: ${matches[*]}"
  echo "${matches[0]}"
}

# The folder of configure preset NAME, as CMakePresets.json names it.
preset_folder() {
  cmake -DPRESET="$1" -P "$(dirname "${BASH_SOURCE[0]}")/../cmake/preset_folder.cmake"
}

# test_build [TARGET...]
# The desktop test build (the test preset, in $(preset_folder test)): configured, then the targets built, or
# everything. Warnings are errors, clang-tidy checks the game's sources as they compile, and the game the
# real-window tests run ends at its first OpenGL error; builds for players carry none of these.
test_build() {
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  (cd "$(dirname "${BASH_SOURCE[0]}")/.." && cmake --preset test >/dev/null &&
    cmake --build --preset test -j"$(nproc)" "${targets[@]}")
}

# cross_build PRESET TARGET
# The cross build of preset PRESET (windows, web), against the libraries scripts/cross-libraries.sh PRESET
# keeps: configured, then built whole where the tests are built (build_tests, below), else target TARGET
# alone. Its steps log into $logs.
cross_build() {
  local preset=$1 only=(--target "$2") t=$SECONDS
  "$(dirname "${BASH_SOURCE[0]}")/cross-libraries.sh" "$preset"
  ((!build_tests)) || only=()
  (
    cd "$(dirname "${BASH_SOURCE[0]}")/.."
    logged configure-game cmake --preset "$preset"
    logged build-game nice -n 5 cmake --build --preset "$preset" -j"$(nproc)" "${only[@]}"
  )
  say "built ${only[1]:-everything} of the $preset preset in $((SECONDS - t)) s"
}

# The options the building scripts share: --test also tests what they build; --build-only builds what --test
# runs without running it (the test command's early builds). Sets run_tests and build_tests to 0 or 1.
parse_build_option() {
  run_tests=0 build_tests=0
  case "${1:-}" in
    "") ;;
    --test) run_tests=1 build_tests=1 ;;
    --build-only) build_tests=1 ;;
    *)
      echo "usage: $0 [--test | --build-only]" >&2
      exit 2
      ;;
  esac
}
