#!/usr/bin/env bash
# Makes the Windows installer from a built windows-preset folder (default: build/windows) into that folder,
# with CPack's NSIS generator (packaging/windows.cmake): cimerpar-VERSION-windows-x86_64-setup.exe. The same
# commit gives the same bytes from any folder at any time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/windows}" && pwd)"
. "$root/scripts/lib.sh"
[ -f "$build/CPackConfig.cmake" ] && [ -f "$build/cimerpar.exe" ] || fail "$build holds no built windows-preset game"
rm -f "$build"/cimerpar-*-windows-x86_64-setup.exe
# cpack-time.cmake gives the program's strip SOURCE_DATE_EPOCH.
(cd "$build" && cpack -G NSIS >"$build/cpack-nsis.log" 2>&1) || { cat "$build/cpack-nsis.log" >&2; fail "cpack failed"; }
installer="$(build_output "$build" 'cimerpar-*-windows-x86_64-setup.exe')"
echo "made $installer ($(du -k "$installer" | cut -f1) KiB)"
