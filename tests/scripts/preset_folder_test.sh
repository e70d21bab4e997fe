#!/usr/bin/env bash
# Tests cmake/preset_folder.cmake, which names each preset's build folder for the scripts and CMake, on a
# presets file of its own: a folder given, inherited through a chain and from the first of two parents, and
# a preset that has none.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/cmake"
cp "$root/cmake/preset_folder.cmake" "$work/cmake/"
cat >"$work/CMakePresets.json" <<'EOF'
{
  "version": 6,
  "configurePresets": [
    { "name": "base", "hidden": true, "binaryDir": "${sourceDir}/out/${presetName}" },
    { "name": "own", "binaryDir": "${sourceDir}/elsewhere" },
    { "name": "child", "inherits": "base" },
    { "name": "grandchild", "inherits": "child" },
    { "name": "none" },
    { "name": "both", "inherits": ["none", "own", "base"] },
    { "name": "env", "binaryDir": "$env{HOME}/x" }
  ]
}
EOF
failures=0
while read -r preset expected; do
  got="$(cmake -DPRESET="$preset" -P "$work/cmake/preset_folder.cmake" 2>/dev/null)" || got=failed
  if [ "$got" = "${expected//@/$work}" ]; then
    echo "ok: $preset"
  else
    echo "FAILED: $preset: got '$got', expected '${expected//@/$work}'" >&2
    failures=$((failures + 1))
  fi
done <<'EOF'
own         @/elsewhere
child       @/out/child
grandchild  @/out/grandchild
both        @/elsewhere
none        failed
missing     failed
env         failed
EOF
[ "$failures" -eq 0 ] || exit 1
echo "preset_folder_test: passed"
