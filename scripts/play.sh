#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Configuring the project looks for the test libraries too; the Windows build's tools are not needed here.
"$root/scripts/install-deps.sh" build test package
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DCIMERPAR_GL_CHECKS=OFF >/dev/null
cmake --build "$root/build" --target cimerpar -j"$(nproc)"
exec "$root/build/cimerpar"
