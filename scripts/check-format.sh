#!/usr/bin/env bash
# Fails when a C++ file drifts from the project's .clang-format. Only clang-format 14 formats exactly as the
# tree was formatted; with another version (or none) the check is skipped with a message.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tool=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
    tool="$candidate"
    break
  fi
done
if [ -z "$tool" ]; then
  echo "check-format: clang-format 14 not found; formatting not checked."
  exit 0
fi
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! "$tool" --dry-run --Werror "${files[@]}"; then
  echo "check-format: the files above drift from .clang-format; run: $tool -i <file>" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted."
