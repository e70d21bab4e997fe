#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and makes its Debian package in build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Configuring the project still looks for the test libraries, so their section comes too.
"$root/scripts/install-deps.sh" build test package
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DCIMERPAR_GL_CHECKS=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF >/dev/null
cmake --build "$root/build" --target cimerpar -j"$(nproc)"
rm -f "$root"/build/cimerpar_*.deb
(cd "$root/build" && cpack -G DEB >/dev/null)
deb="$(ls "$root"/build/cimerpar_*.deb)"
echo "Made $deb. Install it with:"
echo "  sudo apt-get install $deb"
