#!/usr/bin/env bash
# Shows that the .deb, the arm64 .deb and the Windows installer and zip are reproducible: made by
# scripts/package.sh (--arch arm64) and scripts/windows.sh, then built again in a second folder
# (build/reproduce/...), later, they are the same bytes. On a difference it lists what differs inside. The
# folders are kept, so later runs rebuild only what changed, and pack again.
#
#   scripts/check-reproducible.sh [--build-only] [deb] [arm64] [windows]     default: deb
#
# --build-only makes both builds and compares nothing (the test command's early builds).
set -euo pipefail
umask 022  # as scripts/package.sh packs
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
. "$root/scripts/lib.sh"
compare_builds=1
if [ "${1:-}" = --build-only ]; then
  compare_builds=0
  shift
fi
[ $# -gt 0 ] || set -- deb

# What differs between two archives, member by member, for the reader of a failure.
explain_deb() {
  local a="$1" b="$2" work
  work="$(mktemp -d)"
  mkdir "$work/a" "$work/b"
  (cd "$work/a" && ar x "$a") && (cd "$work/b" && ar x "$b")
  diff <(ar tv "$a") <(ar tv "$b") || true
  local member
  for member in $(ar t "$a"); do
    cmp -s "$work/a/$member" "$work/b/$member" && continue
    echo "$member differs"
    if [[ "$member" == *.tar* ]]; then
      diff <(tar tvf "$work/a/$member" --full-time) <(tar tvf "$work/b/$member" --full-time) || true
    fi
  done
  rm -rf "$work"
}
explain_zip() {
  diff <(zipinfo -l --h-t "$1") <(zipinfo -l --h-t "$2") || true
  diff <(unzip -v "$1" | sed '1,3d') <(unzip -v "$2" | sed '1,3d') || true
}
# The installer's data is one compressed block: where the bytes differ is what can be told.
explain_installer() {
  echo "$(cmp -l "$1" "$2" | wc -l) bytes differ; the first (offset, octal values):"
  cmp -l "$1" "$2" | head -n 10 || true
}

# Compares archive $2 with the first one, $1, by $3 (explain_deb or explain_zip) on a difference.
compare() {
  ((compare_builds)) || return 0
  if cmp "$1" "$2"; then
    echo "$(basename "$1"): the same $(stat -c %s "$1") bytes from $(dirname "$1") and $(dirname "$2")"
  else
    "$3" "$1" "$2"
    fail "$1 and $2 differ"
  fi
}

for kind in "$@"; do
  case "$kind" in
    deb | arm64)
      if [ "$kind" = deb ]; then preset=package arch=(); else preset=arm64-package arch=(--arch arm64); fi
      "$root/scripts/package.sh" "${arch[@]}" >/dev/null
      first="$(build_output "$root/build/$preset" 'cimerpar_*.deb')"
      again="$root/build/reproduce/$preset"
      # As scripts/package.sh builds it, in another folder.
      (cd "$root" && cmake --preset "$preset" -B "$again" >/dev/null)
      rm -f "$again"/cimerpar_*.deb
      cmake --build "$again" -j"$jobs" --target package >/dev/null
      compare "$first" "$again/$(basename "$first")" explain_deb
      ;;
    windows)
      "$root/scripts/windows.sh" >/dev/null
      first="$(build_output "$root/build/windows" 'cimerpar-*-windows-x86_64.zip')"
      first_installer="$(build_output "$root/build/windows" 'cimerpar-*-windows-x86_64-setup.exe')"
      again="$root/build/reproduce/windows"
      # As scripts/windows.sh builds and packs them, in another folder, with the libraries already built.
      (cd "$root" && cmake --preset windows -B "$again" >/dev/null)
      nice -n 5 cmake --build "$again" -j"$jobs" --target cimerpar >/dev/null
      "$root/scripts/windows-zip.sh" "$again" >/dev/null
      "$root/scripts/windows-installer.sh" "$again" >/dev/null
      compare "$first" "$again/$(basename "$first")" explain_zip
      compare "$first_installer" "$again/$(basename "$first_installer")" explain_installer
      ;;
    *) fail "usage: $0 [--build-only] [deb] [arm64] [windows]" ;;
  esac
done
