#!/usr/bin/env bash
# Installs what building and running the game needs, builds the game alone (the player preset) and starts it.
#
#   scripts/play.sh                 builds the game and starts it
#   scripts/play.sh --build-only    builds it and does not start it
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/lib.sh"
case "${1:-}" in
  "" | --build-only) ;;
  *) echo "usage: $0 [--build-only]" >&2; exit 2 ;;
esac
"$root/scripts/install-deps.sh" build
# The presets are read from the working folder; the game itself starts in the caller's.
(cd "$root" && cmake --preset player >/dev/null && cmake --build --preset player -j"$(nproc)")
[ "${1:-}" != --build-only ] || exit 0
exec "$(preset_folder player)/cimerpar"
