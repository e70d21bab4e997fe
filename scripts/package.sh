#!/usr/bin/env bash
# Installs what is missing, builds the game (the package preset) and makes its Debian package in build/package;
# with --arch arm64, the arm64 package, cross-built with Debian's cross compiler against the arm64 libraries
# (the arm64-package preset, the package preset's settings), in build/arm64-package.
# The package's time stamps are SOURCE_DATE_EPOCH's, the last commit's time unless it is set, and its modes those
# of umask 022, so the same commit gives the same bytes (scripts/check-reproducible.sh shows it).
#
#   scripts/package.sh                 build/package/cimerpar_VERSION_amd64.deb (the machine's architecture)
#   scripts/package.sh --test          the same, then its checks (scripts/check-package.sh, with the test build's
#                                      window tests) and a second build that must give the same bytes
#                                      (scripts/check-reproducible.sh deb)
#   scripts/package.sh --build-only    builds what --test runs, the second build too, and runs none of it (the
#                                      test command's early build; the test build's window tests are left out)
#   scripts/package.sh --arch arm64    build/arm64-package/cimerpar_VERSION_arm64.deb; scripts/arm64.sh tests it
set -euo pipefail
# The modes CPack packs are the files' own, which the umask sets: 022, as dpkg-buildpackage uses, on every machine.
umask 022
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/lib.sh"
preset=package
sections=(build package)
run_tests=0 build_tests=0
case "${1:-}" in
  "" | --test | --build-only) parse_build_option "$@" ;;
  --arch)
    case "${2:-}" in
      "$(dpkg --print-architecture 2>/dev/null)") ;;
      arm64) preset=arm64-package sections=(build package arm64) ;;
      *) echo "package.sh: only arm64 is cross-built (--arch arm64)" >&2; exit 2 ;;
    esac
    ;;
  *) echo "usage: $0 [--test | --build-only | --arch arm64]" >&2; exit 2 ;;
esac
"$root/scripts/install-deps.sh" "${sections[@]}"
cd "$root"
cmake --preset "$preset" >/dev/null
rm -f "$root/build/$preset"/cimerpar_*.deb
cmake --build --preset "$preset" -j"$(nproc)"
deb="$(build_output "$root/build/$preset" 'cimerpar_*.deb')"
echo "Made $deb. Install it with:"
echo "  sudo apt-get install $deb"
if ((build_tests && !run_tests)); then
  "$root/scripts/check-reproducible.sh" --build-only deb
elif ((run_tests)); then
  # The package's game is started by the test build's window tests.
  "$root/scripts/install-deps.sh" build test package
  test_build window_tests
  "$root/scripts/check-package.sh" "$root/build/package"
  "$root/scripts/check-reproducible.sh" deb
fi
