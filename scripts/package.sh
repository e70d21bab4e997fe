#!/usr/bin/env bash
# Installs what is missing, builds the game (the package preset) and makes its Debian package in build/package.
# The package's time stamps are SOURCE_DATE_EPOCH's, the last commit's time unless it is set, and its modes those
# of umask 022, so the same commit gives the same bytes (scripts/check-reproducible.sh shows it).
set -euo pipefail
# The modes CPack packs are the files' own, which the umask sets: 022, as dpkg-buildpackage uses, on every machine.
umask 022
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" build package
cd "$root"
cmake --preset package >/dev/null
rm -f "$root"/build/package/cimerpar_*.deb
cmake --build --preset package -j"$(nproc)"
deb="$(ls "$root"/build/package/cimerpar_*.deb)"
echo "Made $deb. Install it with:"
echo "  sudo apt-get install $deb"
