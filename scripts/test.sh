#!/usr/bin/env bash
# The test command: runs the named lanes, or every lane in the order of the table below, each timed, and ends
# with a table of the lanes' times that names the lane that failed. A lane run alone builds what it needs.
#
#   scripts/test.sh [LANE...]
#
# CIMERPAR_SKIP_<LANE>=1 leaves a lane out (CIMERPAR_SKIP_ARM64=1, CIMERPAR_SKIP_WINDOWS=1). Each purpose has
# a build folder of its own (CMakePresets.json).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
label="test"
. "$root/scripts/lib.sh"
cd "$root"

# Every lane, in order: its name, the sections of scripts/debian-packages.txt it needs, the script that runs
# it, and below, indented, what it runs. A lane with a script runs SCRIPT --test, and SCRIPT --build-only is
# its early build (below); one without ("-") is a function lane_NAME, run under `set -e` in a shell of its own.
lanes=()
declare -A sections=() script=() runs=()
while IFS= read -r line; do
  if [[ "$line" == " "* ]]; then
    runs[${lanes[-1]}]+="$line"$'\n'
  else
    read -r lane needs by <<<"$line"
    lanes+=("$lane") sections[$lane]=${needs//,/ } script[$lane]=${by#-}
  fi
done <<'EOF'
fast      build,test                -
          the scripts' own tests; the build-dependency, format and include-layering checks; the test build,
          warnings as errors, with clang-tidy over src/; the unit and headless game tests
window    build,test                -
          the real-window tests, under Xvfb, of the test build
sanitize  build,test                -
          the tests but the real-window ones under AddressSanitizer and UndefinedBehaviorSanitizer, and 30
          seconds of fuzzing the picture decoder
package   build,test,package        scripts/package.sh
          the Debian package, its checks (scripts/check-package.sh) and a second build of it that must give
          the same bytes
arm64     build,test,package,arm64  scripts/arm64.sh
          the arm64 package, its tests under qemu, its checks and its second build
windows   build,test,windows        scripts/windows.sh
          the Windows installer and zip, their tests under Wine, and their second build
web       build,test,web            scripts/web.sh
          the site for browsers, its unit and headless game tests under node, and the game in headless
          Chromium
EOF

lane_fast() {
  for test in tests/scripts/*_test.sh; do "$test" >/dev/null; done
  scripts/check-build-deps.sh
  scripts/check-format.sh
  # The layering's rules come with the configured build.
  cmake --preset test >/dev/null
  scripts/check-includes.sh
  test_build
  ctest --preset test -j"$jobs" --label-exclude real-window
}

lane_window() {
  test_build window_tests
  ctest --preset test --label-regex real-window
}

lane_sanitize() {
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize -j"$jobs"
  ctest --preset sanitize -j"$jobs"
  fuzz/build-and-run.sh -max_total_time=30
}

chosen=()
for lane in "${@:-${lanes[@]}}"; do
  [ -n "${sections[$lane]+set}" ] || {
    echo "usage: $0 [LANE...]; the lanes, in order:" >&2
    for name in "${lanes[@]}"; do printf '  %s\n%s' "$name" "${runs[$name]}" >&2; done
    exit 2
  }
  skip="CIMERPAR_SKIP_${lane^^}"
  if [ "${!skip:-0}" = 1 ]; then
    say "$lane: left out ($skip=1)"
  else
    chosen+=("$lane")
  fi
done

# The packages of every chosen lane at once: one apt-get for the whole run. The arm64 section adds the arm64
# architecture to dpkg: only this command and scripts/arm64.sh install it.
needed=()
for lane in "${chosen[@]}"; do
  for section in ${sections[$lane]}; do
    [[ " ${needed[*]} " == *" $section "* ]] || needed+=("$section")
  done
done
[ ${#needed[@]} -eq 0 ] || scripts/install-deps.sh "${needed[@]}"

# The builds of later lanes that need nothing from the lanes before them, with the library builds that run
# long on one core: a lane's early build is its script's --build-only. They start at once, one lane's after
# another in the background at the lowest priority, and take what the lanes before leave idle (a core while
# the real-window tests run, the network, the disk). A lane waits for its early build, then runs as it would
# alone: what was built is up to date, and an early build that failed is built again there, with its logs.
mkdir -p build/test-logs
rm -f build/test-logs/early-*
early_builds() {
  renice -n 19 -p "$BASHPID" >/dev/null
  set +e
  for lane in "$@"; do
    [ -n "${script[$lane]}" ] || continue
    "${script[$lane]}" --build-only >"build/test-logs/early-$lane.log" 2>&1 </dev/null
    echo "$?" >"build/test-logs/early-$lane.status"
  done
  touch build/test-logs/early-done
}
# A process group of its own, so that it is stopped whole should the command end first.
set -m
early_builds "${chosen[@]}" &
early_pid=$!
set +m
# Whether the early builds still run, as this shell's child and a process group of their own: once they have
# ended, their number may be another's, which must not be stopped or reniced.
early_running() {
  [ ! -f build/test-logs/early-done ] &&
    [ "$(ps -o ppid=,pgid= -p "$early_pid" 2>/dev/null | awk '{ print $1, $2 }')" = "$$ $early_pid" ]
}
trap 'if early_running; then kill -- "-$early_pid" 2>/dev/null || true; fi' EXIT
# Waiting, the lane has the early builds run at its own priority where it may (as root); then they return to
# the lowest.
wait_for_early_build() {
  [ -n "${script[$1]}" ] || return 0
  if [ ! -f "build/test-logs/early-$1.status" ]; then
    say "$1: waiting for its early build"
    ! early_running || renice -n 0 -g "$early_pid" >/dev/null 2>&1 || true
    while [ ! -f "build/test-logs/early-$1.status" ] && early_running; do sleep 2; done
    ! early_running || renice -n 19 -g "$early_pid" >/dev/null 2>&1 || true
  fi
  [ "$(cat "build/test-logs/early-$1.status" 2>/dev/null)" = 0 ] ||
    say "$1: its early build failed (build/test-logs/early-$1.log); the lane builds it again"
}

# The CPU seconds of the finished processes this shell started, all told: `times` in this shell, since a
# command substitution's subshell has its own count.
note_times() { times >build/test-logs/times; }
cpu_seconds() {
  sed -n '2s/\([0-9]*\)m\([0-9.]*\)s \([0-9]*\)m\([0-9.]*\)s/\1 \2 \3 \4/p' build/test-logs/times |
    awk '{ printf "%d", $1 * 60 + $2 + $3 * 60 + $4 }'
}

times=() cpu=()
failed=""
for lane in "${chosen[@]}"; do
  wait_for_early_build "$lane"
  say "lane $lane"
  note_times
  t=$SECONDS c=$(cpu_seconds)
  set +e
  if [ -n "${script[$lane]}" ]; then
    "${script[$lane]}" --test
  else
    (
      set -e
      "lane_$lane"
    )
  fi
  status=$?
  set -e
  note_times
  times+=("$((SECONDS - t))") cpu+=("$(($(cpu_seconds) - c))")
  if [ "$status" -ne 0 ]; then
    failed=$lane
    break
  fi
  say "lane $lane passed in $((SECONDS - t)) s"
done

# The table. Its CPU column is the lane's processes' time on all cores (but its early build's): below twice
# the lane's time on these 2 cores, a core was idle or taken by others.
minutes() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }
echo
printf '%-10s %8s %8s  %s\n' lane time CPU result
for i in "${!chosen[@]}"; do
  lane=${chosen[$i]}
  if [ "$i" -lt ${#times[@]} ]; then
    result=passed
    [ "$lane" != "$failed" ] || result=FAILED
    printf '%-10s %8s %8s  %s\n' "$lane" "$(minutes "${times[$i]}")" "$(minutes "${cpu[$i]}")" "$result"
  else
    printf '%-10s %8s %8s  %s\n' "$lane" - - "not run"
  fi
done
printf '%-10s %8s\n' total "$(minutes $SECONDS)"
[ -z "$failed" ] || fail "the $failed lane failed"
echo "All tests passed."
