#!/usr/bin/env bash
# Installs what building and running the game needs, builds the game alone and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" build
# No tests, benchmarks or tools: a player's build needs none of their libraries. No OpenGL checks and no
# warnings as errors either, whatever scripts/test.sh left in the build folder's cache.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DCIMERPAR_GL_CHECKS=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF -DBUILD_TESTING=OFF -DCIMERPAR_BUILD_BENCH=OFF -DCIMERPAR_BUILD_TOOLS=OFF >/dev/null
cmake --build "$root/build" --target cimerpar -j"$(nproc)"
exec "$root/build/cimerpar"
