#!/usr/bin/env bash
# Tests the library cache of scripts/kept-libraries.sh with small stand-in libraries: what is built again and
# when (a changed key, an edited recipe), what a damaged or half-written entry leads to, and two runs at once.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export CIMERPAR_CACHE="$work/cache"
failures=0

# One run of a script that keeps libraries a and b in $work/prefix. KEY_A and KEY_B are their keys besides
# their recipes; SLOW makes a's build take that long; BROKEN makes a's build fail halfway. Every build is
# counted in $work/builds. The recipes share a helper (count, which calls record), and a's calls one of its
# own (a_header).
cat >"$work/keep.sh.in" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
logs="$WORK/logs"
. "$ROOT/scripts/lib.sh"
. "$ROOT/scripts/kept-libraries.sh"
record() { echo "$1" >>"$WORK/builds"; }
count() { record "$1"; }
a_header() { echo "a $KEY_A" >"$1/include/a-$KEY_A.h"; }
build_a() {
  mkdir -p "$1/lib/pkgconfig" "$1/include"
  printf 'prefix=%s\nlibdir=${prefix}/lib\n' "$1" >"$1/lib/pkgconfig/a.pc"
  a_header "$1"
  sleep "${SLOW:-0}"
  [ -z "${BROKEN:-}" ] || false
  echo "a" >"$1/lib/liba.a"
  count a
}
build_b() {
  mkdir -p "$1/lib"
  echo "b" >"$1/lib/libb.a"
  count b
}
kept_library "$WORK/prefix" test-a "$KEY_A" build_a
kept_library "$WORK/prefix" test-b "$KEY_B" build_b
EOF
cp "$work/keep.sh.in" "$work/keep.sh"
keep() { WORK="$work" ROOT="$root" KEY_A="${KEY_A:-1}" KEY_B="${KEY_B:-1}" bash "$work/keep.sh" >>"$work/output" 2>&1; }
builds() { tr '\n' ' ' <"$work/builds" 2>/dev/null | sed 's/ $//'; }
check() {
  if [ "$2" != "$3" ]; then
    echo "FAILED: $1: got '$2', expected '$3'" >&2
    failures=$((failures + 1))
  else
    echo "ok: $1"
  fi
}
fresh() { rm -rf "$work/cache" "$work/prefix" "$work/builds" "$work/output"; }
entries() { ls -A "$work/cache/libraries" | sed 's/\.[0-9a-f]\{16\}$/.KEY/' | tr '\n' ' '; }

fresh
keep
check "a first run builds each library" "$(builds)" "a b"
check "the prefix's path replaces the entry's in text files" "$(head -n 1 "$work/prefix/lib/pkgconfig/a.pc")" \
  "prefix=$work/prefix"
keep
check "a second run builds nothing" "$(builds)" "a b"
rm -rf "$work/prefix"
keep
check "a fresh prefix is filled from the cache" "$(builds):$(cat "$work/prefix/lib/liba.a")" "a b:a"

KEY_A=2 keep
check "a changed key builds only that library" "$(builds)" "a b a"
check "the older entry's files leave the prefix" "$(ls "$work/prefix/include")" "a-2.h"
keep
check "the older key's entry is kept, and used again" "$(builds):$(ls "$work/prefix/include")" "a b a:a-1.h"

# Edits of the recipe script, each on top of those before, and the libraries each one builds again.
while IFS='|' read -r edit expression expected; do
  sed -i "$expression" "$work/keep.sh"
  : >"$work/builds"
  keep
  check "$edit: built again: ${expected:-nothing}" "$(builds)" "$expected"
done <<'EOF'
a comment and a blank line|/^build_a() {/i # a comment\n|
b's recipe|s/echo "b" >/echo "b, edited" >/|b
a helper only a's recipe calls|s/^a_header() { /&: edited; /|a
a helper of a helper both recipes call|s/^record() { /&: edited; /|a b
EOF
cp "$work/keep.sh.in" "$work/keep.sh"
: >"$work/builds"
keep
check "back to the first recipes: their entries are used again" "$(builds)" ""

echo damaged >>"$(ls -td "$work"/cache/libraries/test-b.*/ | head -n 1)files/lib/libb.a"
keep
check "a damaged entry is built again" "$(builds):$(cat "$work/prefix/lib/libb.a")" "b:b"

# test-b's two entries, both unused for 31 days: the one of key 1 is used again, the other goes.
touch -d '31 days ago' "$work"/cache/libraries/test-b.*/
keep
KEY_B=3 keep
check "an entry unused for 30 days goes once another is built" "$(ls -d "$work"/cache/libraries/test-b.*/ | wc -l)" 2

fresh
BROKEN=1 keep || true
check "a failed build leaves no entry" "$(ls "$work/cache/libraries")" "test-a.lock"
keep
check "the next run builds it, and clears what the failed one left" "$(builds):$(entries)" \
  "a b:test-a.KEY test-a.lock test-b.KEY test-b.lock "
rm "$work"/cache/libraries/test-a.*/key
keep
check "an entry without its completion record is built again" "$(builds)" "a b a"

fresh
SLOW=2 keep &
SLOW=2 keep &
wait
check "two runs at once build each library once" "$(builds)" "a b"

if [ "$failures" -gt 0 ]; then
  echo "kept_libraries_test: $failures failed; the runs' output:" >&2
  cat "$work/output" >&2
  exit 1
fi
echo "kept_libraries_test: passed"
