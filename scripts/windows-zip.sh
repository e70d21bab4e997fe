#!/usr/bin/env bash
# Packs the Windows zip from a built windows-preset folder (default: build/windows) into that folder: the
# install tree the installer holds too (packaging/windows.cmake), put in a stage by cmake --install. Checks
# that the program imports no DLL but Windows' own. The same commit gives the same bytes from any folder at
# any time: every file takes SOURCE_DATE_EPOCH's time (scripts/source-date-epoch.sh), the same mode, and its
# place in name order.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/windows}" && pwd)"
. "$root/scripts/lib.sh"

version="$(cmake_cached "$build" CMAKE_PROJECT_VERSION)"
[ -n "$version" ] || fail "$build is no configured windows-preset folder"
[ -f "$build/cimerpar.exe" ] || fail "no $build/cimerpar.exe; build it first"
name="cimerpar-$version-windows-x86_64"
stage="$build/zip-stage"
epoch="$("$root/scripts/source-date-epoch.sh")"
rm -rf "$stage" "$build"/cimerpar-*-windows-x86_64.zip
# strip writes a time into the program's header: SOURCE_DATE_EPOCH's, when it is set.
SOURCE_DATE_EPOCH="$epoch" cmake --install "$build" --prefix "$stage" --strip >/dev/null

# What zip records besides the bytes: each file's time (local time, hence UTC here), its mode, and the order
# it is given the files in; -X leaves out the owner and the extra time fields.
chmod -R u=rwX,go=rX "$stage"
find "$stage" -exec touch -h -d "@$epoch" {} +
zip_file="$build/$name.zip"
(cd "$stage" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$zip_file")
echo "made $zip_file ($(du -k "$zip_file" | cut -f1) KiB)"

headers="$(x86_64-w64-mingw32-objdump -p "$stage/cimerpar.exe")"
imports="$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")"
# Every DLL the program imports is in the zip or one of Windows' own.
system_dlls=" kernel32.dll user32.dll gdi32.dll msvcrt.dll advapi32.dll shell32.dll ole32.dll oleaut32.dll"
system_dlls+=" imm32.dll winmm.dll version.dll setupapi.dll opengl32.dll "
missing=()
for dll in $imports; do
  lower="${dll,,}"
  [[ "$system_dlls" == *" $lower "* ]] && continue
  [ -n "$(find "$stage" -maxdepth 1 -iname "$dll")" ] && continue
  missing+=("$dll")
done
[ ${#missing[@]} -eq 0 ] ||
  fail "cimerpar.exe imports DLLs that are neither in the zip nor part of Windows: ${missing[*]}"
# A GUI program: no console window opens beside the game.
grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" || fail "cimerpar.exe is not a Windows GUI program"
echo "imports checked: $(tr '\n' ' ' <<<"$imports")"
