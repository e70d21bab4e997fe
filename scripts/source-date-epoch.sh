#!/usr/bin/env bash
# Prints the time the packages give their files, in seconds since 1970: SOURCE_DATE_EPOCH when it is set, else
# the last commit's time, else (a source tree without git) the time of packaging/changelog's top entry.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  echo "$SOURCE_DATE_EPOCH"
  exit 0
fi
# Only our own repository counts, not one the unpacked tree happens to lie in.
if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
  git -C "$root" log -1 --format=%ct
  exit 0
fi
date -d "$(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$root/packaging/changelog" | head -n 1)" +%s
