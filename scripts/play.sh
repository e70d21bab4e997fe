#!/usr/bin/env bash
# Installs what building and running the game needs, builds the game alone (the player preset) and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" build
# The presets are read from the working folder; the game itself starts in the caller's.
(cd "$root" && cmake --preset player >/dev/null && cmake --build --preset player -j"$(nproc)")
exec "$root/build/player/cimerpar"
